#include "game/state/RunSetup.h"

#include "engine/store/Store.h"
#include "game/state/Constants.h"

namespace game {

int XpRewardForLevel(int level) {
    float xp = static_cast<float>(level * Constants::XpMultiplierByLevel) * 0.35f;
    return static_cast<int>(xp);
}

void WriteRunSetup(engine::Store& store, GameMode mode, int level) {
    store.SetInt(keys::GameMode, static_cast<int>(mode));
    switch (mode) {
        case GameMode::Distance:
            store.SetInt(keys::SetChrono, Constants::ChronoTimerMode);
            store.SetInt(keys::DistanceToDo,
                         level * Constants::DistanceByLevel + Constants::BaseDistanceLevel);
            break;
        case GameMode::Timer:
            store.SetInt(keys::SetChrono, level * 6 + 24);
            break;
        case GameMode::TestFlight:
            store.SetInt(keys::Daytime, -1);
            store.SetInt(keys::EnvironmentStyle, -1);
            store.SetString(keys::Difficulty, "Normal");
            return;
        case GameMode::Unlimited:
            return;
    }
    store.SetInt(keys::XpReward, XpRewardForLevel(level));
    store.SetInt(keys::CoinsReward, level * Constants::CoinsMultiplierByGameModeLevel);
}

}  // namespace game
