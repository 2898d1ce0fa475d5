/*
 * Pins down how text becomes a floating point number and how a float becomes the double with the
 * same short decimal form. The parsing tests cover what is accepted, how far reading goes and what
 * a failure leaves behind. The last test checks known values first and then a round trip over a
 * wide sample of floats.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "engine/core/FloatText.h"

namespace {

using engine::ParseFloat;
using engine::ShortestDouble;

TEST(FloatText, ParseFloatFollowsFromCharsRules) {
    struct Case {
        const char* text;
        std::errc error;
        // How many characters are read. Like value, it is compared only in the rows that expect
        // success.
        size_t consumed;
        double value;  // when read
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"1.5", std::errc(), 3, 1.5},
        {"-0.25", std::errc(), 5, -0.25},
        {"1e3", std::errc(), 3, 1000.0},
        {"2.5x", std::errc(), 3, 2.5},
        {"1,5", std::errc(), 1, 1.0},
        {"inf", std::errc(), 3, inf},
        {"-inf", std::errc(), 4, -inf},
        {"1e400", std::errc::result_out_of_range, 5, 0.0},
        {"-1e400", std::errc::result_out_of_range, 6, 0.0},
        {"", std::errc::invalid_argument, 0, 0.0},
        {"+1", std::errc::invalid_argument, 0, 0.0},
        {" 1", std::errc::invalid_argument, 0, 0.0},
        {"x", std::errc::invalid_argument, 0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // No row expects 7, so an untouched value can be told from a written one.
        double value = 7.0;
        const char* end = c.text + std::strlen(c.text);
        const std::from_chars_result read = ParseFloat(c.text, end, value);
        EXPECT_EQ(read.ec, c.error);
        if (c.error == std::errc()) {
            EXPECT_EQ(read.ptr - c.text, static_cast<std::ptrdiff_t>(c.consumed));
            EXPECT_EQ(value, c.value);
        } else {
            EXPECT_EQ(value, 7.0) << "a failed read leaves the value as it was";
        }
    }
    // Kept out of the table because NaN is not equal to itself and the comparison there would
    // fail.
    double nan = 0.0;
    const char nanText[] = "nan";
    EXPECT_EQ(ParseFloat(nanText, nanText + 3, nan).ec, std::errc());
    EXPECT_TRUE(std::isnan(nan));
}

TEST(FloatText, AFloatTooLargeForFloatIsOutOfRangeThoughADoubleHoldsIt) {
    const std::string text = "1e39";
    float f = 1.0f;
    double d = 1.0;
    EXPECT_EQ(ParseFloat(text.data(), text.data() + text.size(), f).ec,
              std::errc::result_out_of_range);
    // The largest float is about 3.4e38, so 1e39 does not fit and the old value stays.
    EXPECT_EQ(f, 1.0f);
    EXPECT_EQ(ParseFloat(text.data(), text.data() + text.size(), d).ec, std::errc());
    EXPECT_EQ(d, 1e39);
}

TEST(FloatText, ShortestDoubleKeepsTheFloatsShortestText) {
    // A plain cast of 0.1f to double gives 0.10000000149..., which would not equal 0.1.
    EXPECT_EQ(ShortestDouble(0.1f), 0.1);
    EXPECT_EQ(ShortestDouble(-2.75f), -2.75);
    EXPECT_EQ(ShortestDouble(1e30f), 1e30);
    EXPECT_EQ(ShortestDouble(std::numeric_limits<float>::max()), 3.4028235e38);
    EXPECT_EQ(ShortestDouble(std::numeric_limits<float>::denorm_min()), 1e-45);
    // Every float comes back as itself, across the whole range of bit patterns.
    for (uint32_t bits = 0; bits < 0x7f800000u; bits += 0x00012345u) {
        // The loop ends below the bit pattern of infinity, so these are finite values, and -f
        // covers the negative half. The step samples about 28,700 patterns.
        const float f = std::bit_cast<float>(bits);
        ASSERT_EQ(static_cast<float>(ShortestDouble(f)), f) << bits;
        ASSERT_EQ(static_cast<float>(ShortestDouble(-f)), -f) << bits;
    }
}

}  // namespace
