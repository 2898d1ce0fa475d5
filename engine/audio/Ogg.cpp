#include "engine/audio/Ogg.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "engine/audio/AudioError.h"
#include "engine/audio/VorbisHeaders.h"

// stb_vorbis, from Debian's libstb (the browser build compiles it in web/deps/Stb.c).
#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace engine {

namespace {

// stb_vorbis's own codes, in the player's words.
const char* Reason(int error) {
    switch (error) {
        case VORBIS_unexpected_eof:
            return "cut short";
        case VORBIS_invalid_first_page:
        case VORBIS_invalid_setup:
        case VORBIS_invalid_stream_structure_version:
        case VORBIS_incorrect_stream_serial_number:
            return "not a Vorbis stream";
        case VORBIS_outofmem:
            return "needs more decoder memory than the game allows";
        default:
            return "damaged or cut short";
    }
}

constexpr std::string_view kCapture = "OggS";  // how every Ogg page starts

// All the memory stb_vorbis decodes a tune in, set-up and scratch alike (it calls malloc for
// none of it then). The game's tunes take 171,688 bytes; libvorbis files of one or two
// channels at 8 to 96 kHz and any quality up to 226,664, six-channel ones up to 779,000 (the
// least each opens and plays in). 1 MiB leaves other encoders' larger codebooks room, and a
// setup header that declares more is refused at once instead of being allocated. Pages the
// decoder never touches cost no memory.
constexpr size_t kDecoderMemory = size_t{1} << 20;

// The highest sample rate sound hardware plays. The frames a file claims are only a number on
// its last page, and its length in seconds is that number over its rate, so the rate bounds
// what a short clip decoded whole holds: 10 s of 384 kHz stereo is 15 MB.
constexpr unsigned kHighestRate = 384000;

}  // namespace

void OggStream::Close::operator()(stb_vorbis* vorbis) const {
    stb_vorbis_close(vorbis);
}

OggStream::OggStream(std::span<const uint8_t> bytes, const std::string& where) {
    auto fail = [&](std::string_view what) {
        return AudioError(fmt::format("{}: {}", where, what));
    };
    if (bytes.size() < kCapture.size() ||
        !std::equal(kCapture.begin(), kCapture.end(), bytes.begin())) {
        throw fail("not an Ogg file");
    }
    if (bytes.size() > INT_MAX) throw fail("too large to decode");
    if (const std::optional<std::string> fault = VorbisHeaderFault(bytes, kDecoderMemory))
        throw fail(*fault);
    m_memory.reset(new char[kDecoderMemory]);
    const stb_vorbis_alloc memory{m_memory.get(), static_cast<int>(kDecoderMemory)};
    int error = 0;
    m_vorbis.reset(
        stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, &memory));
    if (!m_vorbis) throw fail(Reason(error));
    const stb_vorbis_info info = stb_vorbis_get_info(m_vorbis.get());
    if (info.channels != 1 && info.channels != 2) {
        throw fail(fmt::format("{} channels; a sound is mono or stereo", info.channels));
    }
    if (info.sample_rate == 0 || info.sample_rate > kHighestRate)
        throw fail(fmt::format("sample rate {} is out of range", info.sample_rate));
    m_channels = info.channels;
    m_sampleRate = static_cast<int>(info.sample_rate);
    // The last page's position is the length: found by a look at the file's end, not by
    // decoding it all.
    m_frames = stb_vorbis_stream_length_in_samples(m_vorbis.get());
    stb_vorbis_get_error(m_vorbis.get());  // a missing last page is told by the 0
    if (m_frames == 0) throw fail("cut short (no page gives its length)");
}

OggStream::~OggStream() = default;

size_t OggStream::Read(std::span<int16_t> out) {
    const auto channels = static_cast<size_t>(m_channels);
    const size_t frames = std::min(out.size() / channels, m_frames - m_at);
    size_t got = 0;
    while (!m_dry && got < frames) {
        const int read = stb_vorbis_get_samples_short_interleaved(
            m_vorbis.get(), m_channels, out.data() + got * channels,
            static_cast<int>((frames - got) * channels));
        if (read <= 0) {
            m_dry = true;
        } else {
            got += static_cast<size_t>(read);
        }
    }
    std::fill(out.begin() + static_cast<long>(got * channels),
              out.begin() + static_cast<long>(frames * channels), int16_t{0});
    m_at += frames;
    return frames;
}

void OggStream::Rewind() {
    m_dry = !stb_vorbis_seek_start(m_vorbis.get());
    m_at = 0;
}

AudioClip ReadOgg(std::vector<uint8_t> bytes, std::string name, const std::string& where) {
    size_t frames = 0;
    int rate = 0, channels = 0;
    {
        const OggStream stream(bytes, where);
        frames = stream.FrameCount();
        rate = stream.SampleRate();
        channels = stream.Channels();
    }
    return AudioClip(std::move(name), rate, channels, frames, std::move(bytes));
}

AudioClip DecodeOgg(std::span<const uint8_t> bytes, std::string name, const std::string& where) {
    OggStream stream(bytes, where);
    const auto channels = static_cast<size_t>(stream.Channels());
    std::vector<int16_t> samples(stream.FrameCount() * channels);
    size_t at = 0;
    while (const size_t frames = stream.Read(std::span(samples).subspan(at)))
        at += frames * channels;
    return AudioClip(std::move(name), stream.SampleRate(), stream.Channels(), std::move(samples));
}

}  // namespace engine
