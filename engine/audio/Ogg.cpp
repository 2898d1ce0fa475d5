#include "engine/audio/Ogg.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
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

}  // namespace

AudioClip DecodeOgg(std::span<const uint8_t> bytes, std::string name, const std::string& where) {
    auto fail = [&](std::string_view what) {
        return AudioError(fmt::format("{}: {}", where, what));
    };
    constexpr std::string_view kCapture = "OggS";  // how every Ogg page starts
    if (bytes.size() < kCapture.size() ||
        !std::equal(kCapture.begin(), kCapture.end(), bytes.begin())) {
        throw fail("not an Ogg file");
    }
    if (bytes.size() > INT_MAX) throw fail("too large to decode");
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
