#pragma once

#include <string>

#include "engine/services/DeviceServices.h"

namespace engine {

class WebInput;

// The device as the browser shows it: the canvas's pixels for the screen, the page's
// env(safe-area-inset-*) for the safe area, the page's wake lock for keeping awake, a new tab
// for outside addresses, devicemotion for the gyroscope.
class WebDeviceServices final : public DeviceServices {
public:
    WebDeviceServices(WebInput& input, std::string packageIdentifier, bool reportGyroscope);

    glm::ivec2 ScreenSize() const override { return m_screen; }
    void SetScreenSize(glm::ivec2 size) { m_screen = size; }
    SafeArea SafeAreaInsets() const override { return m_safeArea; }
    void SetSafeArea(SafeArea safeArea) { m_safeArea = safeArea; }
    void KeepScreenAwake(bool awake) override;
    // Opens the address in a new tab that cannot reach back into the game's page; only web
    // addresses open.
    bool OpenAddress(std::string_view address) override;
    std::string PackageIdentifier() const override { return m_package; }
    bool GyroscopeSupported() const override;
    bool EnableGyroscope() override;

private:
    WebInput& m_input;
    std::string m_package;
    bool m_reportGyroscope;
    glm::ivec2 m_screen{1, 1};
    SafeArea m_safeArea;
};

}  // namespace engine
