#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A sound clip: interleaved 16-bit PCM samples with their rate and channel count.
// Immutable once made, so a device may keep its own copy of the samples.
class AudioClip {
public:
    // Throws AudioError naming the clip when the channels are not 1 or 2, the rate is not
    // positive or the samples are not whole frames.
    AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples);

    const std::string& Name() const { return m_name; }
    int SampleRate() const { return m_sampleRate; }
    int Channels() const { return m_channels; }
    const std::vector<int16_t>& Samples() const { return m_samples; }
    size_t FrameCount() const { return m_samples.size() / static_cast<size_t>(m_channels); }
    // Seconds.
    float Length() const;
    // Unique for the life of the program, and new for every copy: a device that keeps the
    // samples by clip cannot mistake a later clip at the same address for this one.
    uint64_t Id() const { return m_id.value; }

private:
    struct Identity {
        uint64_t value = Next();
        Identity() = default;
        Identity(const Identity&) : value(Next()) {}
        Identity& operator=(const Identity&) {
            value = Next();
            return *this;
        }
        static uint64_t Next();
    };

    std::string m_name;
    int m_sampleRate;
    int m_channels;
    std::vector<int16_t> m_samples;
    Identity m_id;
};

}  // namespace engine
