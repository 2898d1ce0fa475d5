#pragma once

#include <string>
#include <vector>

namespace engine {

enum class PlacementKind { Banner, Interstitial, RewardedVideo };

struct AdPlacement {
    std::string id;
    PlacementKind kind;
};

// What the service is registered with: its placements, the one shown when none is named,
// and the timing of the test advertisements.
struct AdsConfiguration {
    std::vector<AdPlacement> placements;
    std::string defaultPlacement;
    float readySeconds = 1.0f;  // from initialisation until the placements are ready
    float adSeconds = 5.0f;     // how long a test video plays
};

}  // namespace engine
