#pragma once

#include <string>
#include <string_view>

#include "game/state/Keys.h"

namespace engine {
class Engine;
class Store;
}  // namespace engine

namespace game {

// How a run reads the aircraft it flies from the store. A store emptied by a reset or edited
// outside may hold a hangar index outside the hangar, name an aircraft the game lacks, or put
// a paint scheme in use that no aircraft has: each such value reads as the first aircraft's
// (or the first scheme), so a run never stops on it. The store is left as it is; the hangar
// mends what it shows on its next visit.

// Each aircraft's paint schemes.
inline constexpr int kPaintSchemes = 4;

// The hangar index of the aircraft a run of `mode` flies (its bank, its bonus and their uses,
// the enemy's paints): the stored one while it lies in the hangar (FleetSize), else 0.
int FlownAircraftIndex(const engine::Store& store, GameMode mode);

// The name of the aircraft a run of `mode` flies: the stored one when a prefab
// `prefabPrefix` + name exists (or no `first` is given), else `first`.
std::string FlownAircraftName(engine::Engine& engine, GameMode mode, std::string_view prefabPrefix,
                              const std::string& first);

// The paint scheme in use on aircraft `n`: the stored one when it is one of its schemes,
// else 0.
int PaintSchemeInUse(const engine::Store& store, int n);
// The same, saying in the log when the store's scheme is none of the aircraft's.
int ReadPaintSchemeInUse(engine::Engine& engine, int n);

}  // namespace game
