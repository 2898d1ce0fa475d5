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

AudioClip DecodeOgg(std::span<const uint8_t> bytes, std::string name, const std::string& where) {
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
    std::unique_ptr<stb_vorbis, CloseVorbis> vorbis(
        stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr));
    if (!vorbis) throw fail(Reason(error));
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis.get());
    if (info.channels != 1 && info.channels != 2) {
        throw fail(fmt::format("{} channels; a sound is mono or stereo", info.channels));
    }
    if (info.sample_rate == 0 || info.sample_rate > INT_MAX) throw fail("no sample rate");

    // Decoded a block at a time until the stream ends: its length in the file's last page
    // may lie, the samples do not.
    std::vector<int16_t> samples;
    constexpr int kFrames = 4096;
    std::vector<short> block(static_cast<size_t>(kFrames) * info.channels);
    for (;;) {
        const int frames = stb_vorbis_get_samples_short_interleaved(
            vorbis.get(), info.channels, block.data(), static_cast<int>(block.size()));
        if (frames <= 0) break;
        samples.insert(samples.end(), block.begin(), block.begin() + frames * info.channels);
    }
    const int last = stb_vorbis_get_error(vorbis.get());
    if (last != VORBIS__no_error && last != VORBIS_need_more_data) throw fail(Reason(last));
    if (samples.empty()) throw fail("no samples");
    return AudioClip(std::move(name), static_cast<int>(info.sample_rate), info.channels,
                     std::move(samples));
}

}  // namespace engine
