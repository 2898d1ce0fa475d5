#pragma once

#include <array>
#include <string_view>

namespace game {

// The tags of the pickups lying on the track: what the track's layouts may place, what the
// player's aircraft acts on when it flies through one, and what the autopilot weighs.
inline constexpr std::array<std::string_view, 5> kPickupTags{
    "BonusScore", "BonusTime", "BonusBoost", "MalusBrake", "MalusTime"};

}  // namespace game
