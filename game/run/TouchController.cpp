/*
 * Turns the first finger on the screen into roll and sideways movement, one fixed physics step at
 * a time. PhysicsTick() leads to Press(), or to Release() when no finger is down. Both share one
 * set of ease variables: a change of target resets m_time and records the start value, and later
 * ticks blend from there. The enemy's steering value eases along with the roll and is handed over
 * after it.
 */
#include "game/run/TouchController.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/services/DeviceServices.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Raycast.h"
#include "game/combat/Enemy.h"
#include "game/run/Player.h"
#include "game/state/Modes.h"
#include "game/state/Tween.h"

namespace game {

namespace {

// Enough room for every element under a finger in a run's display.
constexpr size_t kElementsUnderTouch = 16;

}  // namespace

// This controller stays only for a stored ControllerMode of 0.
void TouchController::Created() {
    if (GetEngine().GetStore().GetInt(keys::ControllerMode) != 0) GetScene().Remove(*this);
}

void TouchController::Started() {
    m_directionPower = 0.0f;
    m_directionPowerWanted = 0.0f;
    m_directionPowerStart = 0.0f;
    m_time = 0.0f;
    m_directionEnemy = 0.0f;
    m_directionEnemyStart = 0.0f;
    m_directionEnemyWanted = 0.0f;
    m_rotationValue = 0.0f;
    m_rotationWanted = 0.0f;
    m_rotationStart = 0.0f;

    m_setup = ReadSteeringSetup(GetEngine());
    m_enemyFollows = ModeOf(m_setup.mode).enemy;
    m_directionPowerMax = m_setup.power;
    m_enemy = Enemy::InRun(GetScene(), m_setup.mode);
    m_rig = &RigOf(GetObject(), ClassName());
    m_underTouch.reserve(kElementsUnderTouch);
}

void TouchController::PhysicsTick() {
    if (Player::Dead()) return;
    engine::Engine& engine = GetEngine();
    const float dt = engine.GetTime().FixedStep();
    const engine::Input& input = engine.GetInput();
    if (input.touchCount == 0) {
        Release(dt);
        return;
    }

    const glm::ivec2 screen = engine.Device().ScreenSize();
    const glm::vec2 point = input.touches[0].position;
    // Neither Press() nor Release() runs in this case, so the roll and its ease stay as they are.
    if (OnButton(point, glm::vec2(screen))) return;
    // Integer halving: a width of 1081 gives 540, and a touch at exactly 540 presses neither side.
    const float half = static_cast<float>(screen.x / 2);
    if (point.x < half) {
        Press(-1.0f, dt);
    } else if (point.x > half) {
        Press(1.0f, dt);
    }
}

bool TouchController::OnButton(glm::vec2 point, glm::vec2 screen) {
    engine::ElementsUnderPoint(GetScene(), point, m_underTouch, screen);
    // A handler of another kind gives null from the cast, so only buttons hold the steering back.
    return std::any_of(m_underTouch.begin(), m_underTouch.end(), [](const engine::Object* element) {
        return dynamic_cast<engine::Button*>(engine::PressHandlerOf(*element)) != nullptr;
    });
}

void TouchController::Press(float side, float dt) {
    const float rollTarget = RollFor(side, m_setup.rank, ROTATION_MAX);
    // A different target means a new press or a change of side; while a finger holds, it stays
    // equal and the ease goes on. The roll starts from its current value, but the power from
    // m_directionPowerStart, which stays 0, so a change of side drops the old slide at once.
    if (rollTarget != m_rotationWanted) {
        m_time = 0.0f;
        m_rotationStart = m_rotationValue;
        m_directionPowerWanted = side * m_directionPowerMax;
        if (m_enemyFollows) {
            m_directionEnemyStart = m_directionEnemy;
            m_directionEnemyWanted = side;
        }
        m_rotationWanted = rollTarget;
    }

    // At 0.06 s into a press f is 0.2, so a maximum power of 3 gives 0.6 to the right or -0.6 to
    // the left.
    const float f = Fraction(m_time, PRESS_TIME);
    m_directionPower = glm::mix(m_directionPowerStart, m_directionPowerWanted, f);
    m_rotationValue = glm::mix(m_rotationStart, m_rotationWanted, f);
    if (m_enemyFollows)
        m_directionEnemy = glm::mix(m_directionEnemyStart, m_directionEnemyWanted, f);
    m_time += dt;

    Slide(*m_rig, dt, m_directionPower);
    SetRoll(GetObject(), m_rotationValue);
    HandSteering(m_enemy.Get(), m_directionEnemy);
}

void TouchController::Release(float dt) {
    // True only on the first tick of a release. Clearing the target also makes the next press on
    // the same side count as new.
    if (m_rotationWanted != 0.0f) {
        m_time = 0.0f;
        m_rotationWanted = 0.0f;
        m_rotationStart = m_rotationValue;
        m_directionPowerWanted = 0.0f;
        if (m_enemyFollows) {
            m_directionEnemyStart = m_directionEnemy;
            m_directionEnemyWanted = 0.0f;
        }
    }
    // Exact: the ease lands on 0 itself once its time is up, and then the aircraft rests.
    if (m_rotationValue == m_rotationWanted) return;

    const float f = Fraction(m_time, RELEASE_TIME);
    m_rotationValue = glm::mix(m_rotationStart, 0.0f, f);
    if (m_enemyFollows) m_directionEnemy = glm::mix(m_directionEnemyStart, 0.0f, f);
    SetRoll(GetObject(), m_rotationValue);
    m_time += dt;
    HandSteering(m_enemy.Get(), m_directionEnemy);
}

}  // namespace game
