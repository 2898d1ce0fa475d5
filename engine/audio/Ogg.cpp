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

// stb_vorbis, from Debian's libstb (the browser build compiles it in web/deps/Stb.c).
#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace engine {

namespace {

struct CloseVorbis {
    void operator()(stb_vorbis* vorbis) const { stb_vorbis_close(vorbis); }
};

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
            return "too large to decode";
        default:
            return "damaged or cut short";
    }
}

constexpr std::string_view kCapture = "OggS";  // how every Ogg page starts

// The stream's second packet, its comment header, as stb_vorbis reads it: the segments of
// the pages after the first until one shorter than 255 bytes ends it (or the file does).
std::vector<uint8_t> CommentHeader(std::span<const uint8_t> bytes) {
    std::vector<uint8_t> packet;
    for (size_t page = 0, index = 0;
         page + 27 <= bytes.size() &&
         std::equal(kCapture.begin(), kCapture.end(), bytes.begin() + static_cast<long>(page));
         ++index) {
        const size_t segments = bytes[page + 26];
        size_t at = page + 27 + segments;  // the page's data
        if (at > bytes.size()) break;
        for (size_t s = 0; s < segments; ++s) {
            const size_t length = bytes[page + 27 + s];
            if (index > 0) {
                const size_t begin = std::min(at, bytes.size());
                const size_t end = std::min(at + length, bytes.size());
                packet.insert(packet.end(), bytes.begin() + static_cast<long>(begin),
                              bytes.begin() + static_cast<long>(end));
                if (length < 255) return packet;
            }
            at += length;
        }
        page = at;
    }
    return packet;
}

// stb_vorbis allocates what the comment header's lengths say, and when an allocation fails
// it frees a list it never filled; so the vendor's name, the comment count and each comment
// must lie inside the header's own bytes. (A packet that is no comment header it refuses
// before reading any length.)
bool CommentsFit(const std::vector<uint8_t>& packet) {
    constexpr std::string_view kComments = "\x03vorbis";
    if (packet.size() < kComments.size() ||
        !std::equal(kComments.begin(), kComments.end(), packet.begin())) {
        return true;
    }
    size_t at = kComments.size();
    const auto length = [&]() -> std::optional<uint64_t> {
        if (at + 4 > packet.size()) return std::nullopt;
        const uint64_t value = uint64_t{packet[at]} | uint64_t{packet[at + 1]} << 8 |
                               uint64_t{packet[at + 2]} << 16 | uint64_t{packet[at + 3]} << 24;
        at += 4;
        return value;
    };
    const auto skip = [&](std::optional<uint64_t> bytes) {
        if (!bytes || *bytes > packet.size() - at) return false;
        at += *bytes;
        return true;
    };
    if (!skip(length())) return false;  // the vendor's name
    const std::optional<uint64_t> comments = length();
    if (!comments || *comments > (packet.size() - at) / 4) return false;
    for (uint64_t c = 0; c < *comments; ++c) {
        if (!skip(length())) return false;
    }
    return true;
}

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
    if (!CommentsFit(CommentHeader(bytes)))
        throw fail("damaged or cut short (its comments run past their header)");
    int error = 0;
    m_vorbis.reset(
        stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr));
    if (!m_vorbis) throw fail(Reason(error));
    const stb_vorbis_info info = stb_vorbis_get_info(m_vorbis.get());
    if (info.channels != 1 && info.channels != 2) {
        throw fail(fmt::format("{} channels; a sound is mono or stereo", info.channels));
    }
    if (info.sample_rate == 0 || info.sample_rate > INT_MAX) throw fail("no sample rate");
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

}  // namespace engine
