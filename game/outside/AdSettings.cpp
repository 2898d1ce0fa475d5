/*
 * Builds the configuration that registers the game's placements with the advertising service,
 * pairing each identifier with its kind and naming the interstitial as the default.
 */
#include "game/outside/AdSettings.h"

#include <string>

namespace game {

engine::AdsConfiguration AdSettings::Configuration() {
    using engine::PlacementKind;
    engine::AdsConfiguration configuration;
    // A string_view does not convert to std::string implicitly, so each name is constructed
    // explicitly.
    configuration.placements = {
        {std::string(BannerMainMenu), PlacementKind::Banner},
        {std::string(Interstitial), PlacementKind::Interstitial},
        {std::string(RewardVideoMainMenu), PlacementKind::RewardedVideo},
        {std::string(RewardVideoContinueGame), PlacementKind::RewardedVideo},
        {std::string(RewardedVideo), PlacementKind::RewardedVideo},
    };
    configuration.defaultPlacement = std::string(Interstitial);
    return configuration;
}

}  // namespace game
