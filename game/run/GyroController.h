#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "game/run/Steering.h"

namespace engine {
struct Input;
class Object;
}  // namespace engine

namespace game {

class Enemy;

// Steering by tilting the device: the sideways pull of gravity, doubled, is the steering
// input, and it saturates once the device is tilted past about 30 degrees. The camera banks
// with the aircraft, so the horizon tilts as the device does.
class GyroController : public engine::Behaviour {
public:
    static constexpr float ROTATION_MAX = 20.0f;
    static constexpr float GYRO_MULTIPLY = 2.0f;

    using Behaviour::Behaviour;
    std::string_view ClassName() const override { return "GyroController"; }
    void Created() override;
    void Started() override;
    void PhysicsTick() override;

    // Switches the device's gyroscope on; false when the device has none.
    bool EnableGyro();

private:
    float m_directionPower = 0.0f;
    float m_gyroValue = 0.0f;
    bool m_gyroEnabled = false;
    const engine::Input* m_gyro = nullptr;  // the input the gyroscope's gravity arrives in
    engine::Ref<engine::Object> m_camera;

    SteeringSetup m_setup;
    engine::Ref<engine::Object> m_rig;
    engine::Ref<Enemy> m_enemy;
    // The camera's own pitch and yaw, which its roll keeps.
    float m_cameraPitch = 0.0f;
    float m_cameraYaw = 0.0f;
};

}  // namespace game
