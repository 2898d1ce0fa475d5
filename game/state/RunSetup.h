#pragma once

#include "game/state/Keys.h"

namespace engine {
class Store;
}

namespace game {

// The XP a Distance or Timer level rewards: level x 300 x 0.35 in 32-bit float, truncated.
int XpRewardForLevel(int level);
// The coins a Distance or Timer level rewards: level x 900.
int CoinsRewardForLevel(int level);

// Writes the keys a run of this mode reads back: the mode, and for Distance and Timer the
// chrono, distance and rewards of `level`; a test flight also asks for a random map and
// time of day on Normal. Both the menu's level choice and the end-of-run panel use it.
void WriteRunSetup(engine::Store& store, GameMode mode, int level);

}  // namespace game
