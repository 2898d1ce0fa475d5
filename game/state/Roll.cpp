/*
 * Holds the hangar size for the whole program and scales an aircraft's bank by it, so SetFleetSize
 * must run before RollFor.
 */
#include "game/state/Roll.h"

#include <stdexcept>
#include <string>

#include "engine/core/Object.h"

namespace game {

namespace {

// 0 means not set yet, which FleetSize refuses.
int fleetSize = 0;

}  // namespace

void SetFleetSize(int count) {
    if (count < 1) {
        throw std::invalid_argument("SetFleetSize: a hangar of " + std::to_string(count) +
                                    " aircraft");
    }
    fleetSize = count;
}

int FleetSize() {
    if (fleetSize < 1) throw std::logic_error("FleetSize: no run scene has set it");
    return fleetSize;
}

float RollFor(float u, int rank, float rotationMax) {
    // With 4 aircraft and a rotationMax of 40, full right steering gives -10 degrees at rank 0 and
    // -40 at rank 3.
    return u * -(rotationMax / static_cast<float>(FleetSize())) * static_cast<float>(rank + 1);
}

void SetRoll(engine::Object& object, float roll) {
    object.GetTransform().SetEulerAngles({0.0f, 0.0f, roll});
}

}  // namespace game
