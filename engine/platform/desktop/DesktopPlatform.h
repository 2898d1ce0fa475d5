#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/platform/desktop/DesktopDeviceServices.h"
#include "engine/platform/desktop/DesktopInput.h"
#include "engine/platform/desktop/DesktopLoop.h"
#include "engine/platform/desktop/DesktopWindow.h"
#include "engine/platform/desktop/MotionSensor.h"

namespace engine {

class AudioDevice;
class Engine;
class GlesRenderer;
class UiSystem;

struct DesktopSettings {
    glm::ivec2 windowSize{540, 960};
    std::string packageIdentifier;
    bool reportGyroscope = false;
    const Pixels* icon = nullptr;  // the window's icon
};

// Everything the game needs to play in a window: made before the engine, whose services
// (device, audio) it provides, and kept until after the engine is gone. Without a sound
// card it plays silent, on a device that still keeps time.
class DesktopPlatform {
public:
    // Throws std::runtime_error when the window cannot open.
    explicit DesktopPlatform(const DesktopSettings& settings);
    ~DesktopPlatform();

    DeviceServices& Device() { return m_device; }
    AudioDevice& Audio() { return *m_audio; }
    // Why the game is silent ("" when a sound card opened), for the log.
    const std::string& SilenceReason() const { return m_silenceReason; }

    // Adds the renderer (fonts and textures from the engine's assets) to the engine, whose
    // interface system is given, and plays; see RunDesktop.
    int64_t Play(Engine& engine, UiSystem& ui, const DesktopRun& run);

private:
    DesktopWindow m_window;
    MotionSensor m_sensor;
    DesktopDeviceServices m_device;
    DesktopInput m_input;
    std::string m_silenceReason;  // made before m_audio: the device's factory writes into it
    std::unique_ptr<AudioDevice> m_audio;
    std::unique_ptr<GlesRenderer> m_renderer;  // last: it goes while the context is current
};

}  // namespace engine
