#pragma once

#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "game/run/Steering.h"

namespace engine {
class Object;
}  // namespace engine

namespace game {

class Enemy;

// Steering by holding the left or right half of the screen. A press eases the roll to its
// side over 0.3 s and ramps the sideways power up from 0 over the same time, on every new
// press and every change of side; a release stops the slide at once and levels the aircraft
// over 0.1 s. Touches on a button (boost, fire) are left to the button.
class TouchController : public engine::Behaviour {
public:
    static constexpr float ROTATION_MAX = 20.0f;

    using Behaviour::Behaviour;
    std::string_view ClassName() const override { return "TouchController"; }
    void Created() override;
    void Started() override;
    void PhysicsTick() override;

    // The steering value the enemy follows in Unlimited runs and test flights, in -1..1.
    float DirectionEnemy() const { return m_directionEnemy; }

private:
    static constexpr float PRESS_TIME = 0.3f;
    static constexpr float RELEASE_TIME = 0.1f;

    // A touch under which some interface element is, or lies in, a button.
    bool OnButton(glm::vec2 point, glm::vec2 screen);
    void Press(float side, float dt);
    void Release(float dt);

    float m_directionPower = 0.0f;
    float m_directionPowerMax = 0.0f;
    float m_directionPowerWanted = 0.0f;
    float m_directionPowerStart = 0.0f;
    float m_time = 0.0f;
    float m_directionEnemy = 0.0f;
    float m_directionEnemyStart = 0.0f;
    float m_directionEnemyWanted = 0.0f;
    float m_rotationValue = 0.0f;
    float m_rotationWanted = 0.0f;
    float m_rotationStart = 0.0f;

    SteeringSetup m_setup;
    bool m_enemyFollows = false;
    engine::Ref<Enemy> m_enemy;
    engine::Ref<engine::Object> m_rig;
    std::vector<engine::Object*> m_underTouch;  // kept so that a tick allocates nothing
};

}  // namespace game
