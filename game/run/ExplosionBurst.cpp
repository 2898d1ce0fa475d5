#include "game/run/ExplosionBurst.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"

namespace game {

namespace {

// A frame's tick after an unticked frame means the object was off: the burst starts again.
constexpr float kSameFrames = 1e-4f;

float Between(float t, float from, float to) {
    return std::clamp((t - from) / (to - from), 0.0f, 1.0f);
}

}  // namespace

void ExplosionBurst::DeclareFields(engine::FieldVisitor& fields) {
    fields.Required("m_fire", m_fire);
    fields.Required("m_smoke", m_smoke);
}

void ExplosionBurst::FrameTick() {
    const engine::Time& time = GetEngine().GetTime();
    const float now = time.RunningTime();
    const bool continued = m_lastTick >= 0.0f && now - m_lastTick <= time.FrameTime() + kSameFrames;
    m_age = continued ? m_age + time.FrameTime() : 0.0f;
    m_lastTick = now;
    Show(m_age);
}

void ExplosionBurst::Show(float age) {
    engine::Object& fire = *m_fire;
    engine::Object& smoke = *m_smoke;
    fire.SetActive(age < FIRE_OUT);
    smoke.SetActive(age < SMOKE_OUT);
    // The fire swells fast, then shrinks away.
    const float flare = age < FIRE_PEAK ? glm::mix(0.5f, 1.15f, Between(age, 0.0f, FIRE_PEAK))
                                        : glm::mix(1.15f, 0.0f, Between(age, FIRE_PEAK, FIRE_OUT));
    fire.GetTransform().SetLocalScale(glm::vec3(flare));
    // The smoke grows as it climbs, and thins in its last third.
    const float billow =
        std::min(glm::mix(0.3f, 1.0f, Between(age, 0.0f, 0.6f)),
                 glm::mix(1.0f, 0.0f, Between(age, SMOKE_OUT * 2.0f / 3.0f, SMOKE_OUT)));
    smoke.GetTransform().SetLocalScale(glm::vec3(billow));
    smoke.GetTransform().SetLocalPosition({0.0f, SMOKE_RISE * Between(age, 0.0f, SMOKE_OUT), 0.0f});
}

}  // namespace game
