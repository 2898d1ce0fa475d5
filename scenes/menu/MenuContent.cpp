/*
 * Turns three parsed JSON documents into one MenuContent and checks the values on the way. The
 * small readers fetch a field, test its type and range, and report through Fail with a text saying
 * where the value stands. The first fault throws, so a caller gets either complete content or
 * none. Aircraft and map styles keep the order of their lists, and the position of an aircraft is
 * later its index in the hangar's tables and in the paint texture paths.
 */
#include "scenes/menu/MenuContent.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetError.h"
#include "scenes/Content.h"

namespace scenes::menu {

namespace {

using nlohmann::json;

// Being noreturn, it lets the readers carry on after a failed check without an else branch.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw engine::AssetError(where + ": " + what);
}

// The spelling must match exactly, including case. The error text in Aircraft lists the same names
// by hand, so a new bonus has to be added in both places.
const std::array<std::string_view, 5> kBonusNames{"None", "Boost", "Machinegun", "HomingMissile",
                                                  "Laser"};

std::string String(const json& object, std::string_view key, const std::string& where) {
    const json& value = Require(object, key, where);
    if (!value.is_string()) Fail(where, "\"" + std::string(key) + "\" is not a string");
    return value.get<std::string>();
}

// Reads into a long long and tests the range before narrowing: 3000000000 is refused as above
// 2147483647 and does not wrap to a negative price. A value written as 2.0 is refused too, because
// JSON holds it as a floating-point number.
int Integer(const json& object, std::string_view key, const std::string& where, int min) {
    const json& value = Require(object, key, where);
    if (!value.is_number_integer()) Fail(where, "\"" + std::string(key) + "\" is not an integer");
    const auto n = value.get<long long>();
    if (n < min || n > INT32_MAX) {
        Fail(where, "\"" + std::string(key) + "\" is " + std::to_string(n) + ", outside " +
                        std::to_string(min) + " to " + std::to_string(INT32_MAX));
    }
    return static_cast<int>(n);
}

// Asks for exactly N entries, neither fewer nor more. Whole numbers count as well, so [0, 30, 0]
// is a valid vector.
template <int N>
std::array<float, N> Floats(const json& value, const std::string& where) {
    if (!value.is_array() || value.size() != N ||
        !std::all_of(value.begin(), value.end(), [](const json& v) { return v.is_number(); })) {
        Fail(where, "expected " + std::to_string(N) + " numbers");
    }
    std::array<float, N> out{};
    for (int i = 0; i < N; ++i)
        out[static_cast<size_t>(i)] = value[static_cast<size_t>(i)].get<float>();
    return out;
}

glm::vec3 Vec3(const json& object, std::string_view key, const std::string& where) {
    auto f = Floats<3>(Require(object, key, where), where + " \"" + std::string(key) + "\"");
    return {f[0], f[1], f[2]};
}

// Alpha is required along with the three colours. Components on a 0 to 255 scale fail the range
// check unless they happen to be 0 or 1.
glm::vec4 Colour(const json& value, const std::string& where) {
    auto f = Floats<4>(value, where);
    if (!std::all_of(f.begin(), f.end(), [](float c) { return c >= 0.0f && c <= 1.0f; })) {
        Fail(where, "colour components lie in 0 to 1");
    }
    return {f[0], f[1], f[2], f[3]};
}

// Prices may be 0 but the level starts at 1. The name goes through AssetName and not String,
// because it becomes part of the model's path.
AircraftContent Aircraft(const json& entry, const std::string& where) {
    if (!entry.is_object()) Fail(where, "expected an object");
    AircraftContent a;
    a.name = AssetName(entry, "name", where);
    a.title = String(entry, "title", where);
    a.coins = Integer(entry, "coins", where, 0);
    a.bucks = Integer(entry, "bucks", where, 0);
    a.level = Integer(entry, "level", where, 1);
    a.bonus = String(entry, "bonus", where);
    if (std::find(kBonusNames.begin(), kBonusNames.end(), a.bonus) == kBonusNames.end()) {
        Fail(where,
             "bonus \"" + a.bonus + "\" is none of None, Boost, Machinegun, HomingMissile, Laser");
    }
    return a;
}

}  // namespace

MenuContent ParseMenuContent(const json& aircraft, const json& menu, const json& mapStyles) {
    MenuContent content;
    const json& list = Require(aircraft, "aircraft", "aircraft.json");
    if (!list.is_array() || list.empty()) Fail("aircraft.json", "\"aircraft\" lists no aircraft");
    std::set<std::string> seen;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string where = "aircraft.json aircraft " + std::to_string(i);
        AircraftContent a = Aircraft(list[i], where);
        // insert reports false in second when the name is already in the set, so the error points
        // at the later of the two entries. The set keeps its own copy of the name, which is why
        // the entry can be moved away afterwards.
        if (!seen.insert(a.name).second) Fail(where, "name \"" + a.name + "\" repeats");
        content.aircraft.push_back(std::move(a));
    }
    content.turningSpeed = Vec3(aircraft, "turningSpeed", "aircraft.json");

    const json& camera = Require(menu, "camera", "menu.json");
    const std::string cameraWhere = "menu.json camera";
    MenuViews& views = content.views;
    views.rotation = Vec3(camera, "rotation", cameraWhere);
    const json& fieldOfView = Require(camera, "fieldOfView", cameraWhere);
    // A value that isn't a number becomes 0 and so fails the range check below, which spares a
    // separate error. The limits themselves, 0 and 180, are refused as well.
    views.fieldOfView = fieldOfView.is_number() ? fieldOfView.get<float>() : 0.0f;
    if (!(views.fieldOfView > 0.0f && views.fieldOfView < 180.0f)) {
        Fail(cameraWhere, "\"fieldOfView\" lies between 0 and 180 degrees");
    }
    views.main = Vec3(camera, "main", cameraWhere);
    views.hangar = Vec3(camera, "hangar", cameraWhere);
    views.painter = Vec3(camera, "painter", cameraWhere);
    views.playGame = Vec3(camera, "playGame", cameraWhere);
    views.hide = Vec3(camera, "hide", cameraWhere);
    const json& background = Require(menu, "background", "menu.json");
    // Asks for a colour for each listed screen, which SetViews relies on when it looks them up
    // with at(). Keys in the document that are not listed are ignored.
    for (const std::string& name : BackgroundNames()) {
        views.background[name] = Colour(Require(background, name, "menu.json background"),
                                        "menu.json background " + name);
    }

    const json& styles = Require(mapStyles, "styles", "map_styles.json");
    if (!styles.is_array() || styles.empty())
        Fail("map_styles.json", "\"styles\" lists no map style");
    for (size_t i = 0; i < styles.size(); ++i)
        content.mapNames.push_back(
            String(styles[i], "name", "map_styles.json style " + std::to_string(i)));
    return content;
}

}  // namespace scenes::menu
