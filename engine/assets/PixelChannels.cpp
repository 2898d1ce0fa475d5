/*
 * Rearranges the channels of decoded RGBA images: one function fills a colour image's alpha from
 * another image's red, the other packs the leading channels tightly. Both rely on rgba holding
 * four bytes for each pixel of size.
 */
#include "engine/assets/PixelChannels.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace engine {

namespace {

size_t PixelCount(glm::ivec2 size) {
    return static_cast<size_t>(size.x) * static_cast<size_t>(size.y);
}

// Along one side: the pixel of an image `from` pixels long under the centre of pixel `at` of
// one `to` pixels long.
int NearestAlong(int at, int to, int from) {
    // The centre (at + 0.5) * from / to, doubled to stay in integers. With to = 2 and from = 4,
    // pixels 0 and 1 take source pixels 1 and 3. For at below to the result stays below from.
    return static_cast<int>((2 * static_cast<int64_t>(at) + 1) * from /
                            (2 * static_cast<int64_t>(to)));
}

}  // namespace

// The colour image is taken by value and edited in place, so a caller that moves it in avoids a
// copy.
Pixels WithAlphaFrom(Pixels colour, const Pixels& alpha) {
    const glm::ivec2 size = colour.size, from = alpha.size;
    for (int y = 0; y < size.y; ++y) {
        const size_t row =
            static_cast<size_t>(NearestAlong(y, size.y, from.y)) * static_cast<size_t>(from.x);
        for (int x = 0; x < size.x; ++x) {
            const size_t source = row + static_cast<size_t>(NearestAlong(x, size.x, from.x));
            colour.rgba[(static_cast<size_t>(y) * static_cast<size_t>(size.x) +
                         static_cast<size_t>(x)) *
                            4 +
                        3] = alpha.rgba[source * 4];
        }
    }
    return colour;
}

std::vector<uint8_t> FirstChannels(const Pixels& image, int count) {
    if (count < 1 || count > 4) {
        throw std::invalid_argument("an image keeps 1 to 4 channels, not " + std::to_string(count));
    }
    const size_t pixels = PixelCount(image.size), kept = static_cast<size_t>(count);
    std::vector<uint8_t> out(pixels * kept);
    for (size_t p = 0; p < pixels; ++p) {
        for (size_t c = 0; c < kept; ++c)
            out[p * kept + c] = image.rgba[p * 4 + c];
    }
    return out;
}

}  // namespace engine
