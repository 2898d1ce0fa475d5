#pragma once

#include "engine/audio/SilentAudioDevice.h"
#include "engine/platform/Platform.h"
#include "engine/services/HeadlessDeviceServices.h"

namespace engine {

struct HeadlessSettings {
    int fps = 60;
    glm::ivec2 screen{540, 960};
    bool gyroscope = false;
    std::string packageIdentifier{};
    SafeArea safeArea{};
};

// No window: frames on a virtual clock of 1/fps seconds, a silent audio device that still
// keeps time, and the headless device. There is no surface to photograph.
class HeadlessPlatform final : public Platform {
public:
    explicit HeadlessPlatform(const HeadlessSettings& settings);

    DeviceServices& Device() override { return m_device; }
    AudioDevice& Audio() override { return m_audio; }
    const std::string& SilenceReason() const override { return m_silenceReason; }
    std::filesystem::path StorePath() const override;

    void Attach(Engine&, UiSystem&) override {}
    // Runs until `step` says the game is done: forever if it never does.
    void Run(FrameStep& step) override;
    void Screenshot(const std::filesystem::path& file) override;

private:
    int m_fps;
    HeadlessDeviceServices m_device;
    SilentAudioDevice m_audio;
    std::string m_silenceReason;  // stays empty: silence is what headless means
};

}  // namespace engine
