#pragma once

#include <string>

#include "engine/services/DeviceServices.h"

namespace engine {

class DesktopWindow;
class MotionSensor;

// The device as SDL sees it: the window's drawable for the screen, the screen saver for
// keeping awake, the system's handler for outside addresses, the accelerometer for
// gravity. `reportGyroscope` makes it report a gyroscope even without one, for tests whose
// input script gives the gravity; SDL 2 knows no safe area, so it is the one it is given.
class DesktopDeviceServices final : public DeviceServices {
public:
    DesktopDeviceServices(const DesktopWindow& window, MotionSensor& sensor,
                          std::string packageIdentifier, bool reportGyroscope,
                          SafeArea safeArea = {});

    glm::ivec2 ScreenSize() const override;
    SafeArea SafeAreaInsets() const override { return m_safeArea; }
    void KeepScreenAwake(bool awake) override;
    // Hands the address to SDL_OpenURL, which starts the system's handler directly, never
    // through a shell; an empty address opens nothing.
    bool OpenAddress(std::string_view address) override;
    std::string PackageIdentifier() const override { return m_package; }
    bool GyroscopeSupported() const override;
    bool EnableGyroscope() override;

private:
    const DesktopWindow& m_window;
    MotionSensor& m_sensor;
    std::string m_package;
    bool m_reportGyroscope;
    SafeArea m_safeArea;
};

}  // namespace engine
