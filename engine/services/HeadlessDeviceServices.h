#pragma once

#include <string>
#include <vector>

#include "engine/services/DeviceServices.h"

namespace engine {

// The device of a headless run: a chosen screen size and safe area, an optional gyroscope (its
// gravity comes from the input script), and addresses recorded instead of opened.
class HeadlessDeviceServices final : public DeviceServices {
public:
    HeadlessDeviceServices(glm::ivec2 screen, bool gyroscope, std::string packageIdentifier,
                           SafeArea safeArea = {})
        : m_screen(screen),
          m_safeArea(safeArea),
          m_gyroscope(gyroscope),
          m_package(std::move(packageIdentifier)) {}

    glm::ivec2 ScreenSize() const override { return m_screen; }
    SafeArea SafeAreaInsets() const override { return m_safeArea; }
    void KeepScreenAwake(bool awake) override { m_awake = awake; }
    bool OpenAddress(std::string_view address) override {
        m_opened.emplace_back(address);
        return true;
    }
    std::string PackageIdentifier() const override { return m_package; }
    bool GyroscopeSupported() const override { return m_gyroscope; }
    bool EnableGyroscope() override { return m_gyroscope; }

    bool ScreenKeptAwake() const { return m_awake; }
    const std::vector<std::string>& OpenedAddresses() const { return m_opened; }

private:
    glm::ivec2 m_screen;
    SafeArea m_safeArea;
    bool m_gyroscope;
    bool m_awake = false;
    std::string m_package;
    std::vector<std::string> m_opened;
};

}  // namespace engine
