#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

// Plays an explosion each time its object is switched on: the fire flares up and dies down,
// the smoke billows up and thins away, and then nothing is left to hide what lies behind.
class ExplosionBurst : public engine::Behaviour {
public:
    static constexpr float FIRE_PEAK = 0.3f;   // seconds to the fire's largest
    static constexpr float FIRE_OUT = 0.9f;    // seconds until the fire is gone
    static constexpr float SMOKE_OUT = 1.5f;   // seconds until the smoke is gone
    static constexpr float SMOKE_RISE = 1.2f;  // units the smoke climbs meanwhile

    using Behaviour::Behaviour;
    std::string_view ClassName() const override { return "ExplosionBurst"; }
    void DeclareFields(engine::FieldVisitor& fields) override;
    void FrameTick() override;

    // Scene data: the explosion's fire and smoke, children of this object.
    engine::Ref<engine::Object> m_fire;
    engine::Ref<engine::Object> m_smoke;

private:
    void Show(float age);

    float m_age = 0.0f;
    float m_lastTick = -1.0f;  // the running time of the last frame it played, -1 before any
};

}  // namespace game
