#pragma once

#include <SDL.h>
#include <glm/vec3.hpp>

namespace engine {

// The device's accelerometer, as the source of gravity: SDL reports the push that holds
// the device up, so gravity is its opposite, in g, in the device's frame (x right, y up the
// portrait screen, z out of it), smoothed so that a shaking hand does not steer.
class MotionSensor {
public:
    static constexpr float kSmoothingSeconds = 0.1f;

    // Whether the device has an accelerometer at all.
    static bool Present();

    MotionSensor() = default;
    ~MotionSensor();
    MotionSensor(const MotionSensor&) = delete;
    MotionSensor& operator=(const MotionSensor&) = delete;

    // Opens the first accelerometer; false when there is none or it does not open.
    bool Open();
    // Moves gravity towards the latest reading over this frame's time.
    void Sample(float frameTime, glm::vec3& gravity);

private:
    SDL_Sensor* m_sensor = nullptr;
    bool m_sampled = false;
};

}  // namespace engine
