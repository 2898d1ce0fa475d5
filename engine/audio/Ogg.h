#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

struct stb_vorbis;

namespace engine {

// Decodes the bytes of an Ogg Vorbis file, mono or stereo, a block at a time, as a tune plays.
// The stream gives exactly FrameCount frames, the length the file's last page states: a file
// cut short in its audio ends where that page does, and what damage leaves out is silence, so
// every device ends the tune at the same time. Reads nothing outside the bytes, which must
// outlive the stream.
class OggStream {
public:
    // Throws AudioError naming the file (where) and what is wrong when the bytes are not an
    // Ogg Vorbis stream of one or two channels whose length a page gives.
    OggStream(std::span<const uint8_t> bytes, const std::string& where);
    ~OggStream();
    OggStream(const OggStream&) = delete;
    OggStream& operator=(const OggStream&) = delete;

    int Channels() const { return m_channels; }
    int SampleRate() const { return m_sampleRate; }
    size_t FrameCount() const { return m_frames; }
    // Frames still to come.
    size_t Left() const { return m_frames - m_at; }

    // Fills the start of out with the next whole frames, interleaved, as many as fit and are
    // left; how many frames it wrote, 0 once the stream has given them all.
    size_t Read(std::span<int16_t> out);
    // Back to the first frame.
    void Rewind();

private:
    struct Close {
        void operator()(stb_vorbis* vorbis) const;
    };

    std::unique_ptr<char[]> m_memory;  // all the decoder's memory: it outlives the decoder
    std::unique_ptr<stb_vorbis, Close> m_vorbis;
    int m_channels = 0;
    int m_sampleRate = 0;
    size_t m_frames = 0;
    size_t m_at = 0;     // frames given since the start
    bool m_dry = false;  // the decoder has no more: the rest is silence
};

// A tune from the bytes of an Ogg Vorbis file, kept in the clip to be decoded as it plays;
// checked as OggStream checks them, so a broken file is refused when it loads, naming where.
AudioClip ReadOgg(std::vector<uint8_t> bytes, std::string name, const std::string& where);

// A short sound (an effect) from the bytes of an Ogg Vorbis file, decoded whole into its clip
// so that playing it starts at once; checked as OggStream checks them. All its frames are
// held at once, so it is for a clip whose length (ReadOgg's) is known to be short.
AudioClip DecodeOgg(std::span<const uint8_t> bytes, std::string name, const std::string& where);

}  // namespace engine
