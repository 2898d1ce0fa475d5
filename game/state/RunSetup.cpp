/*
 * Turns a mode and a level into the store entries that a run starts from. The mode's row in kModes
 * decides which entries are written, and the others keep their earlier values.
 */
#include "game/state/RunSetup.h"

#include "engine/store/Store.h"
#include "game/state/Constants.h"
#include "game/state/Modes.h"

namespace game {

int XpRewardForLevel(int level) {
    float xp = static_cast<float>(level * Constants::XpMultiplierByLevel) * 0.35f;
    return static_cast<int>(xp);
}

int CoinsRewardForLevel(int level) {
    return level * Constants::CoinsMultiplierByGameModeLevel;
}

void WriteRunSetup(engine::Store& store, GameMode mode, int level) {
    const Mode& run = ModeOf(mode);
    store.SetInt(keys::GameMode, static_cast<int>(mode));
    if (run.trial) {
        store.SetInt(keys::Daytime, -1);
        store.SetInt(keys::EnvironmentStyle, -1);
        store.SetString(keys::Difficulty, "Normal");
    }
    // Timer level 3 starts at 3 x 6 + 24 = 42 seconds; Distance level 3 starts at 60 and has 3 x
    // 134 + 2166 = 2568 to fly.
    if (run.chronoStart) store.SetInt(keys::SetChrono, run.chronoStart->At(level));
    if (run.distanceGoal) store.SetInt(keys::DistanceToDo, run.distanceGoal->At(level));
    if (run.rewards == Rewards::ByLevel) {
        store.SetInt(keys::XpReward, XpRewardForLevel(level));
        store.SetInt(keys::CoinsReward, CoinsRewardForLevel(level));
    }
}

}  // namespace game
