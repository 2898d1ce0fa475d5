/*
 * Reads from the store which aircraft and paint scheme a run uses, and replaces values that cannot
 * be used without writing anything back. The hangar index and the name lie under separate keys and
 * are checked separately, one against FleetSize and the other against the registered prefabs.
 */
#include "game/state/AircraftInUse.h"

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/Store.h"
#include "game/state/Roll.h"

namespace game {

int FlownAircraftIndex(const engine::Store& store, GameMode mode) {
    const int n = store.GetInt(keys::PlaneNum(mode));
    // A stored index of 0 or more calls FleetSize, which throws until SetFleetSize has run. In a
    // hangar of 5, a stored 4 stays 4 and a stored 5 reads as 0.
    return n >= 0 && n < FleetSize() ? n : 0;
}

std::string FlownAircraftName(engine::Engine& engine, GameMode mode, std::string_view prefabPrefix,
                              const std::string& first) {
    std::string name = engine.GetStore().GetString(keys::Plane(mode));
    // Without a first aircraft to fly, the stored name goes on to be refused by its path.
    if (first.empty() || engine.GetAssets().HasPrefab(std::string(prefabPrefix) + name))
        return name;
    return first;
}

int PaintSchemeInUse(const engine::Store& store, int n) {
    const int m = store.GetInt(keys::TexturePlane(n));
    return m >= 0 && m < kPaintSchemes ? m : 0;
}

int ReadPaintSchemeInUse(engine::Engine& engine, int n) {
    const int m = PaintSchemeInUse(engine.GetStore(), n);
    // Read again because the corrected value alone cannot tell a stored 0 from a replaced one.
    const int stored = engine.GetStore().GetInt(keys::TexturePlane(n));
    if (m != stored) {
        engine.GetLog().Print("Aircraft " + std::to_string(n) + " has no paint scheme " +
                              std::to_string(stored) + ": scheme 0 shown");
    }
    return m;
}

}  // namespace game
