#pragma once

#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Behaviour.h"

namespace engine {

// A sound source on an object, playing through the engine's audio device. It is a
// behaviour so that it plays on start and can be removed like one; removing it, or its
// object, stops its sounds. A disabled source, or one on an inactive object, plays
// nothing.
class AudioSource : public Behaviour {
public:
    using Behaviour::Behaviour;
    ~AudioSource() override;

    std::string_view ClassName() const override { return "AudioSource"; }
    void Started() override;

    const AudioClip* Clip() const { return m_clip; }
    void SetClip(const AudioClip* clip) { m_clip = clip; }
    float Volume() const { return m_volume; }
    // Limited to 0..1; applies to the sounds already playing.
    void SetVolume(float volume);
    bool Mute() const { return m_mute; }
    // Silences (or restores) the sounds already playing as well as later ones.
    void SetMute(bool mute);
    bool Loop() const { return m_loop; }
    // Takes effect at the next Play.
    void SetLoop(bool loop) { m_loop = loop; }
    MixGroup Group() const { return m_group; }
    // Takes effect at the next Play or volume change.
    void SetGroup(MixGroup group) { m_group = group; }
    bool PlayOnStart() const { return m_playOnStart; }
    void SetPlayOnStart(bool playOnStart) { m_playOnStart = playOnStart; }

    // Plays the clip from its beginning, cutting this source's previous Play short.
    void Play();
    // Plays a clip once over whatever this source is playing already.
    void PlayOneShot(const AudioClip& clip);
    // Stops every sound of this source.
    void Stop();
    bool IsPlaying() const;

private:
    VoiceId Start(const AudioClip& clip, bool loop);
    float Gain() const;
    void ApplyGain();

    const AudioClip* m_clip = nullptr;
    float m_volume = 1.0f;
    bool m_mute = false;
    bool m_loop = false;
    bool m_playOnStart = false;
    MixGroup m_group = MixGroup::Effects;
    VoiceId m_voice = kNoVoice;       // of Play
    std::vector<VoiceId> m_oneShots;  // may have finished; pruned as new ones start
};

}  // namespace engine
