/*
 * Answers the engine's device questions by forwarding them to SDL, the window and the motion
 * sensor. The window and sensor are held by reference, so both must outlive this object.
 */
#include "engine/platform/desktop/DesktopDeviceServices.h"

#include <SDL.h>

#include "engine/platform/desktop/DesktopWindow.h"
#include "engine/platform/desktop/MotionSensor.h"

namespace engine {

DesktopDeviceServices::DesktopDeviceServices(const DesktopWindow& window, MotionSensor& sensor,
                                             std::string packageIdentifier, bool reportGyroscope,
                                             SafeArea safeArea)
    : m_window(window),
      m_sensor(sensor),
      m_package(std::move(packageIdentifier)),
      m_reportGyroscope(reportGyroscope),
      m_safeArea(safeArea) {}

glm::ivec2 DesktopDeviceServices::ScreenSize() const {
    return m_window.DrawableSize();
}

void DesktopDeviceServices::KeepScreenAwake(bool awake) {
    if (awake) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

bool DesktopDeviceServices::OpenAddress(std::string_view address) {
    if (address.empty()) return false;
    // The copy supplies the terminating null that SDL's C interface needs and a string_view may
    // lack. SDL returns 0 on success.
    return SDL_OpenURL(std::string(address).c_str()) == 0;
}

bool DesktopDeviceServices::GyroscopeSupported() const {
    return m_reportGyroscope || MotionSensor::Present();
}

bool DesktopDeviceServices::EnableGyroscope() {
    // Open comes first so that a real sensor is still opened when the gyroscope is reported
    // regardless; the flag only turns a failure into true.
    return m_sensor.Open() || m_reportGyroscope;
}

}  // namespace engine
