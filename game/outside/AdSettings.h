#pragma once

#include <string_view>

#include "engine/services/ads/AdsConfiguration.h"

namespace game {

// The game's registration with the advertising service: the settings every advertising
// behaviour starts with, and the placements the service is configured with.
struct AdSettings {
    // The game identifier: seven decimal digits, the same in every behaviour.
    static constexpr std::string_view GameId = "3749516";
    // No real advertisements until a release is registered with a network.
    static constexpr bool TestMode = true;

    static constexpr std::string_view BannerMainMenu = "BannerMainMenu";
    static constexpr std::string_view Interstitial = "video";  // the default placement
    static constexpr std::string_view RewardVideoMainMenu = "RewardVideo_MainMenu";
    static constexpr std::string_view RewardVideoContinueGame = "RewardVideo_ContinueGame";
    static constexpr std::string_view RewardedVideo = "rewardedVideo";

    // The service's configuration: every placement above, the interstitial by default.
    static engine::AdsConfiguration Configuration();
};

}  // namespace game
