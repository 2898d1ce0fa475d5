#pragma once

#include <array>
#include <vector>

namespace game {

// The hangar's ability scale, where 100 fills a bar: each aircraft starts with more speed
// and reactivity than the one before, and every upgrade adds the same raise to either.
struct AbilityScale {
    float speedStep = 0.0f;
    float reactivityStep = 0.0f;
    float valueForOneRaise = 0.0f;
    std::vector<float> speedMin;       // per aircraft, in hangar order
    std::vector<float> reactivityMin;  // per aircraft, in hangar order
};

// For a hangar of planeCount aircraft (at least 1): the steps are 100 / N and 63 / (N + 2) in
// integer division, the minimums are accumulated in 32-bit float from aircraft 0, and the
// last aircraft's speed minimum is 95.4 so that three upgrades stay just under a full bar.
AbilityScale MakeAbilityScale(int planeCount);

// Price of the first, second and third upgrade of an ability: 5000, 10000, 15000 coins or
// 10, 20, 30 bucks.
std::array<int, 3> UpgradeCoinsPrices();
std::array<int, 3> UpgradeBucksPrices();

// Coins paid for the first `level` upgrades of an ability (0 outside 1 to 3).
int CoinsPaidForUpgrades(int level);

}  // namespace game
