/*
 * Turns its object each frame by speed times frame time, whatever the frame rate.
 */
#include "game/run/Propeller.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace game {

void Propeller::FrameTick() {
    const float dt = GetEngine().GetTime().FrameTime();
    GetObject().GetTransform().Rotate({m_xSpeed * dt, m_ySpeed * dt, m_zSpeed * dt});
}

}  // namespace game
