/*
 * Opens two outside pages through the device. The store address is built from the installed
 * package's identifier and checked first, while the social page is opened as configured; both end
 * in Open, which logs a refusal.
 */
#include "game/outside/SocialMediaRate.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/DeviceServices.h"

namespace game {

namespace {

bool IsPackageIdentifier(std::string_view id) {
    // The empty check is needed because all_of is true for an empty range. The unsigned char
    // parameter keeps isalnum defined for bytes above 127.
    return !id.empty() && std::all_of(id.begin(), id.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '.';
    });
}

}  // namespace

void SocialMediaRate::DeclareFields(engine::FieldVisitor& fields) {
    fields.Value("m_appDetailsAddress", !m_appDetailsAddress.empty(), engine::Need::Required);
    fields.Value("m_instagramAddress", !m_instagramAddress.empty(), engine::Need::Required);
}

std::string SocialMediaRate::StorePageAddress(std::string_view appDetailsAddress,
                                              std::string_view packageIdentifier) {
    // Nothing but a package name goes into the query, so it needs no escaping.
    if (!IsPackageIdentifier(packageIdentifier)) return {};
    // With "com.a.b" the result is the details address followed by "?id=com.a.b".
    return std::string(appDetailsAddress) + "?id=" + std::string(packageIdentifier);
}

void SocialMediaRate::RateGoogleStore() {
    const std::string id = GetEngine().Device().PackageIdentifier();
    const std::string address = StorePageAddress(m_appDetailsAddress, id);
    // Empty can only mean a rejected identifier, since a built address contains at least "?id=".
    if (address.empty()) {
        GetEngine().GetLog().Print("RateGoogleStore: the package identifier \"" + id +
                                   "\" is no package name; no store page opened");
        return;
    }
    Open(address);
}

void SocialMediaRate::FollowInstagram() {
    Open(m_instagramAddress);
}

void SocialMediaRate::Open(const std::string& address) {
    if (!GetEngine().Device().OpenAddress(address))
        GetEngine().GetLog().Print("Could not open " + address);
}

}  // namespace game
