/*
 * Computes the hangar's speed and reactivity scale from the number of aircraft, and the prices of
 * the three upgrades of an ability.
 */
#include "game/menu/AbilityScale.h"

#include <stdexcept>
#include <string>

#include "game/state/Constants.h"

namespace game {

namespace {

constexpr float kLastSpeedMin = 95.4f;

}  // namespace

AbilityScale MakeAbilityScale(int planeCount) {
    // Zero would divide by zero below, and back() needs a filled list.
    if (planeCount < 1) {
        throw std::invalid_argument("the hangar needs at least one aircraft, not " +
                                    std::to_string(planeCount));
    }
    AbilityScale scale;
    // The division drops the remainder: 11 aircraft give a speed step of 9 and a reactivity step
    // of 63 / 13 = 4.
    scale.speedStep = static_cast<float>(100 / planeCount);
    scale.reactivityStep = static_cast<float>(63 / (planeCount + 2));
    // Three raises add half a speed step: with a step of 9 each raise is 1.5.
    scale.valueForOneRaise = scale.speedStep * 0.5f / 3.0f;
    float speed = scale.speedStep / 2.0f;
    float reactivity = 1.5f * scale.reactivityStep;
    for (int i = 0; i < planeCount; ++i) {
        scale.speedMin.push_back(speed);
        scale.reactivityMin.push_back(reactivity);
        speed += scale.speedStep;
        reactivity += scale.reactivityStep;
    }
    // For 11 aircraft the sum reaches 94.5 and is replaced by 95.4, so three raises of 1.5 end at
    // 99.9. A lone aircraft keeps its computed start.
    if (planeCount >= 2) scale.speedMin.back() = kLastSpeedMin;
    return scale;
}

std::array<int, 3> UpgradeCoinsPrices() {
    constexpr int p = Constants::AbilityStartCoinsPrice;
    return {p, 2 * p, 3 * p};
}

std::array<int, 3> UpgradeBucksPrices() {
    constexpr int p = Constants::AbilityStartBucksPrice;
    return {p, 2 * p, 3 * p};
}

int CoinsPaidForUpgrades(int level) {
    if (level < 1 || level > Constants::NbAmeliorationsPossibles) return 0;
    int paid = 0;
    // Level 2 adds 5000 and 10000, giving 15000.
    for (int k = 0; k < level; ++k)
        paid += UpgradeCoinsPrices()[static_cast<size_t>(k)];
    return paid;
}

}  // namespace game
