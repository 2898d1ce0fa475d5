/*
 * Finds rows of kModes and adjusts a chrono for Hard. The lookups differ when nothing matches:
 * ModeOf throws, ModeOfScene returns nullptr and StoredMode falls back to the first row. Results
 * point into the constant table, so they stay valid and nobody frees them.
 */
#include "game/state/Modes.h"

#include <stdexcept>

#include "engine/store/Store.h"

namespace game {

const Mode& ModeOf(GameMode mode) {
    for (const Mode& row : kModes) {
        if (row.id == mode) return row;
    }
    throw std::out_of_range("ModeOf: no row for game mode " +
                            std::to_string(static_cast<int>(mode)));
}

const Mode* ModeOfScene(std::string_view scene) {
    for (const Mode& row : kModes) {
        if (row.scene == scene) return &row;
    }
    return nullptr;
}

const Mode& StoredMode(const engine::Store& store) {
    const int stored = store.GetInt(keys::GameMode);
    for (const Mode& row : kModes) {
        // Compared as integers, so a stray stored number never becomes a GameMode.
        if (static_cast<int>(row.id) == stored) return row;
    }
    return kModes[0];
}

int ChronoOnDifficulty(const Mode& mode, int seconds, bool hard) {
    if (!hard) return seconds;
    // With the modifier of 10, 60 seconds become 50 when running out loses, and 30 become 40 when
    // lasting wins.
    switch (mode.chrono) {
        case Chrono::DownToLoss:
            return seconds - Constants::HardModeValueModificator;
        case Chrono::DownToWin:
            return seconds + Constants::HardModeValueModificator;
        case Chrono::Up:
            break;
    }
    return seconds;
}

}  // namespace game
