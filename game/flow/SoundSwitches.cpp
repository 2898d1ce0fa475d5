/*
 * Reads the stored switches for menu music, run music and effects, where exactly 1 means on and
 * any other number means off.
 */
#include "game/flow/SoundSwitches.h"

#include "engine/store/Store.h"
#include "game/state/Keys.h"

namespace game {

bool MenuMusicOn(const engine::Store& store) {
    return store.GetInt(keys::MenuMusic) == 1;
}

bool GameMusicOn(const engine::Store& store) {
    return store.GetInt(keys::GameMusic) == 1;
}

bool SoundEffectsOn(const engine::Store& store) {
    return store.GetInt(keys::AllGameSounds) == 1;
}

}  // namespace game
