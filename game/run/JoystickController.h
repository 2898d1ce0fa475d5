#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "game/run/Steering.h"

namespace engine {
class Image;
class Joystick;
class Object;
}  // namespace engine

namespace game {

class Enemy;

// Steering with the on-screen joystick: the roll and the slide follow the stick's sideways
// deflection with no easing, and the aircraft levels at once when the stick is let go. A
// hint image shows while no finger holds the stick.
class JoystickController : public engine::Behaviour {
public:
    static constexpr float ROTATION_MAX = 20.0f;

    using Behaviour::Behaviour;
    std::string_view ClassName() const override { return "JoystickController"; }
    void DeclareFields(engine::FieldVisitor& fields) override;
    void Created() override;
    void Started() override;
    void PhysicsTick() override;

    // Scene data.
    engine::Ref<engine::Joystick> m_joy;
    engine::Ref<engine::Image> m_joyIllu;

private:
    void ShowHint(bool shown);

    float m_directionPower = 0.0f;
    SteeringSetup m_setup;
    engine::Ref<engine::Object> m_rig;
    engine::Ref<Enemy> m_enemy;
};

}  // namespace game
