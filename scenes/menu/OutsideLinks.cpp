/*
 * Turns the outside-links JSON into checked settings, then into controls on the main menu. Parsing
 * throws at the first bad entry, so an OutsideContent it returns has passed every check. Building
 * hands the two addresses to a component under the main menu panel, and the buttons only call that
 * component when pressed. The menu's main panel must be set before building, because everything
 * here is placed under it.
 */
#include "scenes/menu/OutsideLinks.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetError.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/menu/InterfaceMainMenu.h"
#include "game/outside/ResetPlayerpref.h"
#include "game/outside/SocialMediaRate.h"
#include "scenes/Content.h"
#include "scenes/menu/MenuScene.h"
#include "scenes/menu/MenuWidgets.h"

namespace scenes::menu {

namespace {

constexpr std::string_view kWhere = "content/outside.json";
constexpr std::string_view kHttps = "https://";
constexpr std::string_view kAppDetailsPath = "/store/apps/details";
constexpr glm::vec2 kLinkButton{456.0f, 140.0f};
constexpr glm::vec2 kDeveloperButton{300.0f, 120.0f};

// Puts the file and the quoted key before the message; as it never returns, callers may use the
// value right after their check.
[[noreturn]] void Fail(std::string_view key, const std::string& what) {
    throw engine::AssetError(std::string(kWhere) + ": \"" + std::string(key) + "\" " + what);
}

// An https address with a host, nothing the device's handler could read as more than one
// address, and neither a query nor a fragment.
std::string Address(const nlohmann::json& outside, std::string_view key) {
    const nlohmann::json& value = Require(outside, key, kWhere);
    if (!value.is_string()) Fail(key, "is not a string");
    const std::string address = value.get<std::string>();
    // Accepts the bytes 0x21 to 0x7e less quotes, backslash and angle brackets, so spaces, control
    // characters and non-ASCII text are refused.
    const bool plain = std::all_of(address.begin(), address.end(), [](unsigned char c) {
        return c > ' ' && c < 0x7f && c != '"' && c != '\'' && c != '\\' && c != '<' && c != '>';
    });
    // An empty string passes all_of and is caught by the prefix test. Searching backwards from
    // position 0 can match only at the very start, and the size test refuses the scheme standing
    // alone.
    if (!plain || address.rfind(kHttps, 0) != 0 || address.size() == kHttps.size() ||
        address.find_first_of("?#") != std::string::npos) {
        Fail(key, "is \"" + address + "\", not a plain https address without a query");
    }
    return address;
}

}  // namespace

OutsideContent ParseOutsideContent(const nlohmann::json& outside) {
    if (!outside.is_object()) throw engine::AssetError(std::string(kWhere) + ": not an object");
    OutsideContent c;
    c.appDetailsAddress = Address(outside, "storeAppDetails");
    // Starts after the scheme, at index 8, so its own two slashes are skipped and the first slash
    // found opens the path. The path must match exactly: a trailing slash is refused.
    const size_t path = c.appDetailsAddress.find('/', kHttps.size());
    if (path == std::string::npos || c.appDetailsAddress.substr(path) != kAppDetailsPath) {
        Fail("storeAppDetails",
             "is not a store's app-details page: its path must be " + std::string(kAppDetailsPath));
    }
    c.instagramAddress = Address(outside, "instagram");
    const nlohmann::json& developer = Require(outside, "developerPanel", kWhere);
    if (!developer.is_boolean()) Fail("developerPanel", "is not true or false");
    c.developerPanel = developer.get<bool>();
    return c;
}

void BuildOutsideLinks(MenuBuild& b, const OutsideContent& outside) {
    engine::Object& panel = *b.menu.m_goMainMenu;
    auto& links = Filling(b.scene, "OutsideLinks", panel).AddComponent<game::SocialMediaRate>();
    links.m_appDetailsAddress = outside.appDetailsAddress;
    links.m_instagramAddress = outside.instagramAddress;
    engine::Ref<game::SocialMediaRate> ref(links);
    PushButton(b.scene, "RateButton", panel, Design({300.0f, 230.0f}), kLinkButton, "Rate us",
               look::kSecondary, "SocialMediaRate.RateGoogleStore()",
               [ref] { ref->RateGoogleStore(); });
    PushButton(b.scene, "FollowButton", panel, Design({780.0f, 230.0f}), kLinkButton, "Follow us",
               look::kSecondary, "SocialMediaRate.FollowInstagram()",
               [ref] { ref->FollowInstagram(); });
    if (!outside.developerPanel) return;

    // Above the aircraft, out of the way of the player's own controls.
    engine::Object& developer = Filling(b.scene, "DeveloperPanel", panel);
    engine::Ref<game::ResetPlayerpref> reset(developer.AddComponent<game::ResetPlayerpref>());
    // One height keeps the row together: buttons 300 wide with centres 340 apart leave gaps of 40
    // and span 50 to 1030, inside a card that spans 40 to 1040.
    const float y = 1390.0f;
    Card(b.scene, "DeveloperCard", developer, Design({540.0f, y}), {1000.0f, 150.0f});
    PushButton(b.scene, "DeveloperReset", developer, Design({200.0f, y}), kDeveloperButton, "Reset",
               look::kSecondary, "ResetPlayerpref.Reset()", [reset] { reset->Reset(); });
    PushButton(b.scene, "DeveloperBoost", developer, Design({540.0f, y}), kDeveloperButton, "Boost",
               look::kSecondary, "ResetPlayerpref.boost()", [reset] { reset->boost(); });
    PushButton(b.scene, "DeveloperPlay", developer, Design({880.0f, y}), kDeveloperButton,
               "Restart", look::kSecondary, "ResetPlayerpref.Play()", [reset] { reset->Play(); });
}

}  // namespace scenes::menu
