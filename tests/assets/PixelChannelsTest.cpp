/*
 * Checks the two helpers that rearrange image channels: WithAlphaFrom, which puts one image's red
 * into another's alpha, and FirstChannels, which keeps the leading channels of each pixel.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "engine/assets/PixelChannels.h"

namespace {

using Bytes = std::vector<uint8_t>;

TEST(PixelChannelsTest, TheAlphaIsTheOtherImagesRedAtTheNearestPixel) {
    struct Case {
        const char* name;
        engine::Pixels colour;
        engine::Pixels alpha;
        Bytes rgba;
    };
    const engine::Pixels twoByOne{{2, 1}, {1, 2, 3, 4, 5, 6, 7, 8}};
    // For "four to two" the centre of output pixel 0 falls at 0.5 * 4 / 2 = 1, so it takes red 20,
    // and pixel 1 falls at 1.5 * 2 = 3, red 40. In the last case both rows have x = 0.5 * 2 = 1,
    // so both take 60.
    const Case cases[] = {
        {"same size",
         twoByOne,
         {{2, 1}, {100, 0, 0, 0, 200, 0, 0, 0}},
         {1, 2, 3, 100, 5, 6, 7, 200}},
        {"one pixel spread", twoByOne, {{1, 1}, {9, 8, 7, 6}}, {1, 2, 3, 9, 5, 6, 7, 9}},
        {"four to two: each takes the pixel under its centre",
         twoByOne,
         {{4, 1}, {10, 0, 0, 0, 20, 0, 0, 0, 30, 0, 0, 0, 40, 0, 0, 0}},
         {1, 2, 3, 20, 5, 6, 7, 40}},
        {"a column against a row",
         {{1, 2}, {1, 1, 1, 1, 2, 2, 2, 2}},
         {{2, 1}, {50, 0, 0, 0, 60, 0, 0, 0}},
         {1, 1, 1, 60, 2, 2, 2, 60}},
    };
    for (const Case& c : cases) {
        const engine::Pixels packed = engine::WithAlphaFrom(c.colour, c.alpha);
        EXPECT_EQ(packed.size, c.colour.size) << c.name;
        EXPECT_EQ(packed.rgba, c.rgba) << c.name;
    }
}

TEST(PixelChannelsTest, FirstChannelsKeepsThoseOfEveryPixelInOrder) {
    const engine::Pixels image{{2, 1}, {1, 2, 3, 4, 5, 6, 7, 8}};
    EXPECT_EQ(engine::FirstChannels(image, 1), (Bytes{1, 5}));
    EXPECT_EQ(engine::FirstChannels(image, 2), (Bytes{1, 2, 5, 6}));
    EXPECT_EQ(engine::FirstChannels(image, 4), image.rgba);
    // The count must be from 1 to 4; the values just outside that range are refused.
    EXPECT_THROW(engine::FirstChannels(image, 0), std::invalid_argument);
    EXPECT_THROW(engine::FirstChannels(image, 5), std::invalid_argument);
}

}  // namespace
