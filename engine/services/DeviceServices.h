#pragma once

#include <string>
#include <string_view>

#include <glm/vec2.hpp>

namespace engine {

// What the game asks of the device besides drawing, sound and input.
class DeviceServices {
public:
    virtual ~DeviceServices() = default;

    virtual glm::ivec2 ScreenSize() const = 0;  // pixels
    virtual void KeepScreenAwake(bool awake) = 0;
    // Opens an outside address with the platform's own handler; false when it could not.
    virtual bool OpenAddress(std::string_view address) = 0;
    virtual std::string PackageIdentifier() const = 0;

    virtual bool GyroscopeSupported() const = 0;
    // Switches the gyroscope on; false when the device has none. Its gravity then arrives
    // with each frame's input (Input::gravity).
    virtual bool EnableGyroscope() = 0;
};

}  // namespace engine
