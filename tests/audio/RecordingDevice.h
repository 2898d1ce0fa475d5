#pragma once

#include <string>
#include <vector>

#include "engine/audio/SilentAudioDevice.h"

namespace audio_test {

// A silent device that also lists the voices it started, so a test can ask the device
// about each voice of a source.
class RecordingDevice final : public engine::AudioDevice {
public:
    struct Started {
        engine::VoiceId voice;
        std::string clip;
        bool loop;
    };

    engine::VoiceId Play(const engine::AudioClip& clip, float volume, bool loop) override {
        engine::VoiceId voice = m_silent.Play(clip, volume, loop);
        started.push_back({voice, clip.Name(), loop});
        return voice;
    }
    void Stop(engine::VoiceId voice) override { m_silent.Stop(voice); }
    bool IsPlaying(engine::VoiceId voice) const override { return m_silent.IsPlaying(voice); }
    void SetVolume(engine::VoiceId voice, float volume) override {
        m_silent.SetVolume(voice, volume);
    }
    float Volume(engine::VoiceId voice) const override { return m_silent.Volume(voice); }
    void Update(float frameTime) override { m_silent.Update(frameTime); }
    void SetPaused(bool paused) override { m_silent.SetPaused(paused); }

    std::vector<Started> started;

private:
    engine::SilentAudioDevice m_silent;
};

}  // namespace audio_test
