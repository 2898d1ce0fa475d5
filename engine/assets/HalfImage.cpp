/*
 * Makes one mipmap level from the level above with a 2x2 box filter in integer arithmetic,
 * treating alpha like the colour channels. A 1x1 image gives 1x1 again, so a caller building a
 * chain must decide itself when to stop.
 */
#include "engine/assets/HalfImage.h"

#include <algorithm>
#include <cstddef>

#include <glm/common.hpp>

namespace engine {

Pixels HalfImage(const Pixels& image) {
    const glm::ivec2 from = image.size;
    Pixels half;
    half.size = glm::max(from / 2, glm::ivec2(1));
    half.rgba.resize(static_cast<size_t>(half.size.x) * static_cast<size_t>(half.size.y) * 4);
    const auto at = [&](int x, int y, int channel) {
        return image
            .rgba[(static_cast<size_t>(y) * static_cast<size_t>(from.x) + static_cast<size_t>(x)) *
                      4 +
                  static_cast<size_t>(channel)];
    };
    for (int y = 0; y < half.size.y; ++y) {
        // A side of 1 pixel stays 1: both samples are that pixel.
        const int y0 = std::min(2 * y, from.y - 1), y1 = std::min(2 * y + 1, from.y - 1);
        for (int x = 0; x < half.size.x; ++x) {
            // On an odd side longer than 1 the last pixel is not sampled: a width of 5 gives 2
            // pixels, from columns 0-1 and 2-3.
            const int x0 = std::min(2 * x, from.x - 1), x1 = std::min(2 * x + 1, from.x - 1);
            for (int c = 0; c < 4; ++c) {
                const int sum = at(x0, y0, c) + at(x1, y0, c) + at(x0, y1, c) + at(x1, y1, c);
                // Adding 2 before dividing rounds halves up: a sum of 6 gives 2. Four samples of
                // 255 give 1022 / 4 = 255, so the result fits a byte.
                half.rgba[(static_cast<size_t>(y) * static_cast<size_t>(half.size.x) +
                           static_cast<size_t>(x)) *
                              4 +
                          static_cast<size_t>(c)] = static_cast<uint8_t>((sum + 2) / 4);
            }
        }
    }
    return half;
}

}  // namespace engine
