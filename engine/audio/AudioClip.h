#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A sound clip with its rate and channel count: either interleaved 16-bit PCM samples (an
// effect, short and played at once) or the bytes of an Ogg Vorbis file that a device decodes
// a block at a time as it plays (a tune, which would take megabytes decoded whole).
// Immutable once made, so a device may keep its own copy of the samples.
class AudioClip {
public:
    // Throws AudioError naming the clip when the channels are not 1 or 2, the rate is not
    // positive or the samples are not whole frames.
    AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples);
    // A clip decoded as it plays from an Ogg file of `frames` frames (ReadOgg makes them);
    // throws as above.
    AudioClip(std::string name, int sampleRate, int channels, size_t frames,
              std::vector<uint8_t> ogg);

    const std::string& Name() const { return m_name; }
    int SampleRate() const { return m_sampleRate; }
    int Channels() const { return m_channels; }
    // Empty for a clip decoded as it plays.
    const std::vector<int16_t>& Samples() const { return m_samples; }
    // The Ogg file of a clip decoded as it plays (see OggStream); empty otherwise.
    std::span<const uint8_t> Ogg() const { return m_ogg; }
    bool Streamed() const { return !m_ogg.empty(); }
    size_t FrameCount() const { return m_frames; }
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
    std::vector<uint8_t> m_ogg;
    size_t m_frames;
    Identity m_id;
};

}  // namespace engine
