#pragma once

#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

// Plays nothing but keeps time on the frame clock: a voice plays until its clip's length
// has passed, a looping one until stopped. Time counts from the frame after the one
// the voice started in, as timed sequences' waits do, so a wait for a clip's length
// ends on the frame its sound does. Used headless and when no sound card opens.
class SilentAudioDevice final : public AudioDevice {
public:
    // Room for as many voices at once as the sound card's device plays, so a sound started
    // mid-run grows nothing.
    static constexpr size_t kVoiceRoom = 64;
    SilentAudioDevice() { m_voices.reserve(kVoiceRoom); }

    VoiceId Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;
    float Volume(VoiceId voice) const override;
    void Update(float frameTime) override;
    void SetPaused(bool paused) override { m_paused = paused; }

private:
    struct Voice {
        VoiceId id;
        float length;
        float elapsed;
        float volume;
        bool loop;
        bool counting;  // false until the frame it started in has ended
    };
    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;

    std::vector<Voice> m_voices;  // kept in place: no allocation per sound once warm
    VoiceId m_last = kNoVoice;
    bool m_paused = false;
};

}  // namespace engine
