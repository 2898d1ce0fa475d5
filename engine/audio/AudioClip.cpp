#include "engine/audio/AudioClip.h"

#include <atomic>

#include "engine/audio/AudioError.h"

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples)
    : m_name(std::move(name)),
      m_sampleRate(sampleRate),
      m_channels(channels),
      m_samples(std::move(samples)) {
    if (m_channels != 1 && m_channels != 2) {
        throw AudioError("clip \"" + m_name + "\": " + std::to_string(m_channels) +
                         " channels; only mono and stereo are supported");
    }
    if (m_sampleRate <= 0) {
        throw AudioError("clip \"" + m_name + "\": sample rate " + std::to_string(m_sampleRate) +
                         " is not positive");
    }
    if (m_samples.size() % static_cast<size_t>(m_channels) != 0) {
        throw AudioError("clip \"" + m_name + "\": " + std::to_string(m_samples.size()) +
                         " samples do not make whole stereo frames");
    }
}

float AudioClip::Length() const {
    // In double, so long clips still round once to the nearest float.
    return static_cast<float>(static_cast<double>(FrameCount()) / m_sampleRate);
}

uint64_t AudioClip::Identity::Next() {
    static std::atomic<uint64_t> next{0};
    return ++next;
}

}  // namespace engine
