/*
 * Finds the first accelerometer, keeps it open and eases a gravity vector towards its readings.
 * Open must succeed before Sample has an effect; until then, or when a reading fails, gravity
 * stays as the caller had it.
 */
#include "engine/platform/desktop/MotionSensor.h"

#include <cmath>

#include <glm/common.hpp>

namespace engine {

namespace {

int FirstAccelerometer() {
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) return i;
    }
    return -1;
}

}  // namespace

bool MotionSensor::Present() {
    return FirstAccelerometer() >= 0;
}

MotionSensor::~MotionSensor() {
    if (m_sensor) SDL_SensorClose(m_sensor);
}

bool MotionSensor::Open() {
    if (m_sensor) return true;
    int index = FirstAccelerometer();
    if (index >= 0) m_sensor = SDL_SensorOpen(index);
    return m_sensor != nullptr;
}

void MotionSensor::Sample(float frameTime, glm::vec3& gravity) {
    if (!m_sensor) return;
    float data[3] = {0.0f, 0.0f, 0.0f};
    if (SDL_SensorGetData(m_sensor, data, 3) != 0) return;
    glm::vec3 measured = -glm::vec3(data[0], data[1], data[2]) / SDL_STANDARD_GRAVITY;
    // The first reading is taken as it is; later ones are eased in.
    float weight = m_sampled ? 1.0f - std::exp(-frameTime / kSmoothingSeconds) : 1.0f;
    // At 1/60 s a frame the weight is 1 - exp(-0.0167 / 0.1), about 0.15. The exponential makes
    // the easing equally quick whatever the frame rate.
    gravity = glm::mix(gravity, measured, weight);
    m_sampled = true;
}

}  // namespace engine
