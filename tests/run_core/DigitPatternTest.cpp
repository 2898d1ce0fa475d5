/*
 * Checks how DigitPattern turns a float into a whole number of at least the given number of
 * digits, from a table of values and texts.
 */
#include <gtest/gtest.h>

#include "game/results/DigitPattern.h"

namespace {

TEST(DigitPattern, RoundsHalfAwayFromZeroAndFillsWithZeros) {
    struct Case {
        float value;
        int digits;
        const char* text;
    };
    const Case cases[] = {
        {39.0f, 3, "039"},  {55.5f, 3, "056"},    {156.0f, 3, "156"},   {200.0f, 3, "200"},
        {0.0f, 3, "000"},   {0.5f, 3, "001"},     {1.5f, 3, "002"},     {2.5f, 3, "003"},
        {38.49f, 3, "038"}, {2300.0f, 4, "2300"}, {2299.2f, 4, "2299"}, {12345.0f, 4, "12345"},
        {-0.3f, 4, "0000"}, {-0.5f, 4, "-0001"},  {-12.6f, 4, "-0013"}, {7.0f, 2, "07"},
        {125.0f, 2, "125"}, {0.0f, 2, "00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(game::DigitPattern(c.value, c.digits), c.text)
            << c.value << " with " << c.digits << " digits";
    }
}

}  // namespace
