/*
 * Keeps a list of the voices still playing: Play appends one, Stop or Update erases it, and an id
 * no longer found counts as finished.
 */
#include "engine/audio/SilentAudioDevice.h"

#include <algorithm>

namespace engine {

VoiceId SilentAudioDevice::Play(const AudioClip& clip, float volume, bool loop) {
    // Raised before use, so the first id is 1 and kNoVoice is not handed out.
    m_voices.push_back({++m_last, clip.Length(), 0.0f, volume, loop, false});
    return m_last;
}

void SilentAudioDevice::Stop(VoiceId voice) {
    std::erase_if(m_voices, [voice](const Voice& v) { return v.id == voice; });
}

bool SilentAudioDevice::IsPlaying(VoiceId voice) const {
    return Find(voice) != nullptr;
}

void SilentAudioDevice::SetVolume(VoiceId voice, float volume) {
    if (Voice* v = Find(voice)) v->volume = volume;
}

float SilentAudioDevice::Volume(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->volume : 0.0f;
}

void SilentAudioDevice::Update(float frameTime) {
    if (m_paused) return;
    for (Voice& v : m_voices) {
        // With a 0.5 s clip and 0.25 s frames, the first Update only sets counting; the third
        // brings elapsed to 0.5 and ends the voice.
        if (v.counting) v.elapsed += frameTime;
        v.counting = true;
    }
    std::erase_if(m_voices, [](const Voice& v) { return !v.loop && v.elapsed >= v.length; });
}

// The pointer holds only until m_voices next changes.
SilentAudioDevice::Voice* SilentAudioDevice::Find(VoiceId voice) {
    auto it = std::find_if(m_voices.begin(), m_voices.end(),
                           [voice](const Voice& v) { return v.id == voice; });
    return it == m_voices.end() ? nullptr : &*it;
}

const SilentAudioDevice::Voice* SilentAudioDevice::Find(VoiceId voice) const {
    return const_cast<SilentAudioDevice*>(this)->Find(voice);
}

}  // namespace engine
