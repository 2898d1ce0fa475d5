/*
 * Turns a source's clip, volume, mute and group into voices on the engine's device. Play keeps its
 * voice in m_voice and PlayOneShot adds to m_oneShots; both go through Start, which takes the
 * volume from Gain. A change of volume or mute reaches voices under way through ApplyGain, and
 * Stop forgets them all.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace engine {

AudioSource::~AudioSource() {
    Stop();
}

void AudioSource::Started() {
    if (m_playOnStart && m_clip) Play();
}

void AudioSource::SetVolume(float volume) {
    // std::clamp would let a NaN through, since every comparison with it is false.
    if (std::isnan(volume)) {
        throw std::invalid_argument("AudioSource on " + GetObject().Path() +
                                    ": volume is not a number");
    }
    m_volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyGain();
}

void AudioSource::SetMute(bool mute) {
    m_mute = mute;
    ApplyGain();
}

void AudioSource::Play() {
    if (!m_clip) {
        throw std::logic_error("AudioSource on " + GetObject().Path() + ": Play with no clip");
    }
    // The clip is checked first, so a missing one throws even on a disabled source.
    if (!IsActiveAndEnabled()) return;
    if (m_voice != kNoVoice) GetEngine().Audio().Stop(m_voice);
    m_voice = Start(*m_clip, m_loop);
}

void AudioSource::PlayOneShot(const AudioClip& clip) {
    if (!IsActiveAndEnabled()) return;
    AudioDevice& device = GetEngine().Audio();
    // Drops finished ids, so the list does not grow with every shot played.
    std::erase_if(m_oneShots, [&](VoiceId v) { return !device.IsPlaying(v); });
    if (VoiceId voice = Start(clip, false); voice != kNoVoice) m_oneShots.push_back(voice);
}

VoiceId AudioSource::Start(const AudioClip& clip, bool loop) {
    AudioDevice& device = GetEngine().Audio();
    // Reported before the device answers, so the listener also hears of a clip that gets no voice.
    device.ReportPlayed(clip, GetObject());
    return device.Play(clip, Gain(), loop);
}

void AudioSource::Stop() {
    // Without a voice there is nothing to stop, and no device need be asked.
    if (m_voice == kNoVoice && m_oneShots.empty()) return;
    AudioDevice& device = GetEngine().Audio();
    device.Stop(m_voice);
    for (VoiceId v : m_oneShots)
        device.Stop(v);
    m_voice = kNoVoice;
    m_oneShots.clear();
}

bool AudioSource::IsPlaying() const {
    if (m_voice == kNoVoice && m_oneShots.empty()) return false;
    const AudioDevice& device = GetEngine().Audio();
    return device.IsPlaying(m_voice) || std::any_of(m_oneShots.begin(), m_oneShots.end(),
                                                    [&](VoiceId v) { return device.IsPlaying(v); });
}

float AudioSource::Gain() const {
    // A volume of 0.5 in a group at level 0.5 plays at 0.25.
    return m_mute ? 0.0f : m_volume * GetEngine().Audio().GroupLevel(m_group);
}

void AudioSource::ApplyGain() {
    if (m_voice == kNoVoice && m_oneShots.empty()) return;
    AudioDevice& device = GetEngine().Audio();
    device.SetVolume(m_voice, Gain());
    for (VoiceId v : m_oneShots)
        device.SetVolume(v, Gain());
}

}  // namespace engine
