#pragma once

#include <string>
#include <string_view>

#include <glm/vec2.hpp>

namespace engine {

// Screen pixels at each edge that a notch, rounded corners or a home bar may cover: the
// interface keeps its controls inside them.
struct SafeArea {
    int top = 0;
    int right = 0;
    int bottom = 0;
    int left = 0;
    bool operator==(const SafeArea&) const = default;
};

// What the game asks of the device besides drawing, sound and input.
class DeviceServices {
public:
    virtual ~DeviceServices() = default;

    virtual glm::ivec2 ScreenSize() const = 0;  // pixels
    // A screen without notch or rounded corners covers nothing.
    virtual SafeArea SafeAreaInsets() const { return {}; }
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
