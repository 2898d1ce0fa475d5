/*
 * Checks engine::HalfImage against a table of small images worked out by hand, comparing both the
 * size and the bytes of each result.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/assets/HalfImage.h"

namespace {

using Bytes = std::vector<uint8_t>;

// An image whose pixels all have the same four channels but the first, given row by row.
engine::Pixels Grey(glm::ivec2 size, const Bytes& reds) {
    engine::Pixels image{size, {}};
    for (uint8_t r : reds)
        image.rgba.insert(image.rgba.end(), {r, 10, 20, 255});
    return image;
}

TEST(HalfImageTest, EachPixelIsTheRoundedMeanOfWhatItCoversAndNoSideGoesBelowOne) {
    struct Case {
        const char* name;
        engine::Pixels from;
        engine::Pixels half;
    };
    // In the first case output pixel 0 covers reds 0, 4, 4 and 8, so its mean is 16 / 4 = 4.
    // "Rounded to nearest" turns 7 / 4 = 1.75 into 2, and "half up" turns 6 / 4 = 1.5 into 2.
    const Case cases[] = {
        {"4x2 to 2x1", Grey({4, 2}, {0, 4, 8, 8, 4, 8, 8, 8}), Grey({2, 1}, {4, 8})},
        {"rounded to nearest", Grey({2, 2}, {1, 2, 2, 2}), Grey({1, 1}, {2})},
        {"half up", Grey({2, 2}, {1, 1, 2, 2}), Grey({1, 1}, {2})},
        {"a column of 1 stays 1", Grey({1, 2}, {10, 30}), Grey({1, 1}, {20})},
        {"an odd side drops its last pixel", Grey({3, 1}, {10, 30, 200}), Grey({1, 1}, {20})},
        {"1x1 stays itself", Grey({1, 1}, {7}), Grey({1, 1}, {7})},
    };
    for (const Case& c : cases) {
        const engine::Pixels half = engine::HalfImage(c.from);
        EXPECT_EQ(half.size, c.half.size) << c.name;
        EXPECT_EQ(half.rgba, c.half.rgba) << c.name;
    }
}

}  // namespace
