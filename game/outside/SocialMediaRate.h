#pragma once

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"

namespace game {

// Sends the player out of the game: to the game's store page, to rate it, and to its page on
// the social network, to follow it. Both addresses are settings; they are opened with the
// device's own handler, and the game goes on in the background.
class SocialMediaRate : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    std::string_view ClassName() const override { return "SocialMediaRate"; }
    void DeclareFields(engine::FieldVisitor& fields) override;

    void RateGoogleStore();
    void FollowInstagram();

    // The store's app-details address of the app installed under packageIdentifier, or
    // empty when the identifier is no package name (letters, digits, "_" and ".").
    static std::string StorePageAddress(std::string_view appDetailsAddress,
                                        std::string_view packageIdentifier);

    // --- scene data ---
    std::string m_appDetailsAddress;  // the store's app-details page, without its query
    std::string m_instagramAddress;

private:
    void Open(const std::string& address);
};

}  // namespace game
