#pragma once

#include <memory>
#include <string>

#include "engine/platform/Platform.h"
#include "engine/platform/desktop/DesktopDeviceServices.h"
#include "engine/platform/desktop/DesktopInput.h"
#include "engine/platform/desktop/DesktopWindow.h"
#include "engine/platform/desktop/MotionSensor.h"

namespace engine {

class GlesRenderer;

// The game in an SDL2 window, drawn with OpenGL ES, heard through OpenAL. Without a sound
// card it plays silent, on a device that still keeps time.
class DesktopPlatform final : public Platform {
public:
    // Throws std::runtime_error when the window cannot open.
    explicit DesktopPlatform(const WindowPlatformSettings& settings);
    ~DesktopPlatform() override;

    DeviceServices& Device() override { return m_device; }
    AudioDevice& Audio() override { return *m_audio; }
    const std::string& SilenceReason() const override { return m_silenceReason; }
    std::filesystem::path StorePath() const override;

    // Adds the renderer (fonts and textures from the engine's assets) to the engine.
    void Attach(Engine& engine, UiSystem& ui) override;
    // SDL's loop (RunDesktop); needs Attach first.
    void Run(FrameStep& step) override;
    void Screenshot(const std::filesystem::path& file) override;

private:
    DesktopWindow m_window;
    MotionSensor m_sensor;
    DesktopDeviceServices m_device;
    DesktopInput m_input;
    std::string m_silenceReason;  // made before m_audio: the device's factory writes into it
    std::unique_ptr<AudioDevice> m_audio;
    Engine* m_engine = nullptr;
    UiSystem* m_ui = nullptr;
    std::unique_ptr<GlesRenderer> m_renderer;  // last: it goes while the context is current
};

}  // namespace engine
