#include "game/run/HoverRotation.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace game {

void HoverRotation::PhysicsTick() {
    // An interface rect turns with its object's z angle, about its pivot.
    const float dt = GetEngine().GetTime().FixedStep();
    GetObject().GetTransform().Rotate({0.0f, 0.0f, ROTATION_SPEED * dt});
}

}  // namespace game
