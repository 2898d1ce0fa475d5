/*
 * Computes the ground texture's offset directly from the running time rather than adding steps:
 * after 10 seconds it is -2.0.
 */
#include "game/run/AnimatedEnvironment.h"

#include "engine/core/Engine.h"
#include "engine/render/Material.h"

namespace game {

void AnimatedEnvironment::DeclareFields(engine::FieldVisitor& fields) {
    fields.Required("m_ground", m_ground.get());
}

void AnimatedEnvironment::FrameTick() {
    m_ground->mainTextureOffset = {0.0f, -0.2f * GetEngine().GetTime().RunningTime()};
}

}  // namespace game
