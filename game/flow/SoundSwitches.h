#pragma once

namespace engine {
class Store;
}

namespace game {

// The three sound switches as every sound of the game reads them: from the store at the
// moment of the sound, so a switch changed in the menu holds from the next sound on.
bool MenuMusicOn(const engine::Store& store);     // "MenuMusic" reads 1
bool GameMusicOn(const engine::Store& store);     // "GameMusic" reads 1: run music, won-run music
bool SoundEffectsOn(const engine::Store& store);  // "AllGameSounds" reads 1: every effect

}  // namespace game
