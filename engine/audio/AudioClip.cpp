/*
 * Constructs clips in two forms, PCM samples or Ogg bytes, and hands out their ids. Both forms
 * pass through the Ogg constructor, which holds the channel and rate checks.
 */
#include "engine/audio/AudioClip.h"

#include <atomic>

#include "engine/audio/AudioError.h"

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples)
    : AudioClip(std::move(name), sampleRate, channels, 0, {}) {
    // The delegated constructor has already limited m_channels to 1 or 2, so this cannot divide by
    // zero. Five stereo samples leave a remainder of 1 and throw.
    if (samples.size() % static_cast<size_t>(m_channels) != 0) {
        throw AudioError("clip \"" + m_name + "\": " + std::to_string(samples.size()) +
                         " samples do not make whole stereo frames");
    }
    m_samples = std::move(samples);
    m_frames = m_samples.size() / static_cast<size_t>(m_channels);
}

// The frame count is stored as given, not checked against the Ogg bytes. Messages use m_name
// because name has been moved from.
AudioClip::AudioClip(std::string name, int sampleRate, int channels, size_t frames,
                     std::vector<uint8_t> ogg)
    : m_name(std::move(name)),
      m_sampleRate(sampleRate),
      m_channels(channels),
      m_ogg(std::move(ogg)),
      m_frames(frames) {
    if (m_channels != 1 && m_channels != 2) {
        throw AudioError("clip \"" + m_name + "\": " + std::to_string(m_channels) +
                         " channels; only mono and stereo are supported");
    }
    if (m_sampleRate <= 0) {
        throw AudioError("clip \"" + m_name + "\": sample rate " + std::to_string(m_sampleRate) +
                         " is not positive");
    }
}

float AudioClip::Length() const {
    // In double, so long clips still round once to the nearest float.
    return static_cast<float>(static_cast<double>(FrameCount()) / m_sampleRate);
}

uint64_t AudioClip::Identity::Next() {
    // Atomic, so clips made on different threads get different ids; the first is 1.
    static std::atomic<uint64_t> next{0};
    return ++next;
}

}  // namespace engine
