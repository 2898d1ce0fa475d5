/*
 * Turns the sideways part of gravity into a steering value on each physics tick, then uses that
 * one value to roll the camera and the aircraft, slide the rig and inform the enemy. Created drops
 * the behaviour unless the stored controller mode is 2. Started must find the rig before the
 * camera, which is looked up as the rig's first child.
 */
#include "game/run/GyroController.h"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/services/DeviceServices.h"
#include "engine/store/Store.h"
#include "game/combat/Enemy.h"
#include "game/run/Player.h"

namespace game {

namespace {

// Gravity's sideways pull, in g, beyond which a reading is taken as saturated.
constexpr float kUsableGravity = 0.5f;

}  // namespace

void GyroController::Created() {
    if (GetEngine().GetStore().GetInt(keys::ControllerMode) != 2) GetScene().Remove(*this);
}

void GyroController::Started() {
    m_gyroValue = 0.0f;
    m_setup = ReadSteeringSetup(GetEngine());
    m_directionPower = m_setup.power;
    m_rig = &RigOf(GetObject(), ClassName());
    engine::Object* camera = m_rig->Child(0);
    if (!camera || !camera->GetComponent<engine::Camera>()) {
        throw std::logic_error(
            fmt::format("GyroController on \"{}\" needs the main camera as the "
                        "first child of the player rig \"{}\"",
                        GetObject().Path(), m_rig->Path()));
    }
    m_camera = camera;
    // Read once, because every tick writes all three angles and only the roll should change.
    const glm::vec3 angles = camera->GetTransform().EulerAngles();
    m_cameraPitch = angles.x;
    m_cameraYaw = angles.y;
    m_gyroEnabled = EnableGyro();
    m_enemy = Enemy::InRun(GetScene(), m_setup.mode);
}

// m_gyro is set only on success, so PhysicsTick has to test m_gyroEnabled before it reads through
// the pointer.
bool GyroController::EnableGyro() {
    engine::DeviceServices& device = GetEngine().Device();
    if (!device.GyroscopeSupported() || !device.EnableGyroscope()) return false;
    m_gyro = &GetEngine().GetInput();
    return true;
}

void GyroController::PhysicsTick() {
    if (Player::Dead() || !m_gyroEnabled) return;
    const float g = m_gyro->gravity.x;
    // A pull of 0.3 g gives 0.6. At 0.5 g or more the last value stays in force, so the steering
    // value remains between -1 and 1.
    if (g > -kUsableGravity && g < kUsableGravity) m_gyroValue = g * GYRO_MULTIPLY;

    const float u = m_gyroValue;
    const float roll = RollFor(u, m_setup.rank, ROTATION_MAX);
    m_camera->GetTransform().SetEulerAngles({m_cameraPitch, m_cameraYaw, roll});
    SetRoll(GetObject(), roll);
    Slide(*m_rig, GetEngine().GetTime().FixedStep(), u * m_directionPower);
    HandSteering(m_enemy.Get(), u);
}

}  // namespace game
