/*
 * Builds a whole WAV file in memory: a 44-byte header, then the samples. Both size fields come
 * before the samples, so the data size is worked out first.
 */
#include "wav.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace assetgen {

std::vector<std::uint8_t> encode_wav(const std::vector<float>& samples, int sample_rate) {
    std::vector<std::uint8_t> out;
    // Lowest byte first, as WAV requires: 0x1234 in two bytes gives 34 12.
    auto put = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto tag = [&](std::string_view t) { out.insert(out.end(), t.begin(), t.end()); };
    auto data_size = static_cast<std::uint32_t>(samples.size() * 2);
    tag("RIFF");
    // The 36 header bytes after this field.
    put(36 + data_size, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);  // PCM
    put(1, 2);  // mono
    put(static_cast<std::uint32_t>(sample_rate), 4);
    put(static_cast<std::uint32_t>(sample_rate * 2), 4);
    put(2, 2);
    put(16, 2);
    tag("data");
    put(data_size, 4);
    for (float s : samples) {
        // Scaling by 32767 keeps both ends symmetric: -1 gives -32767.
        long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        put(static_cast<std::uint32_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(v))),
            2);
    }
    return out;
}

}  // namespace assetgen
