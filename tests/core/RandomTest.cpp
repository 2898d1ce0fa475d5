#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "engine/core/Random.h"

namespace {

TEST(Random, IntegerRangeExcludesItsUpperBound) {
    engine::Random r(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i)
        seen.insert(r.Range(0, 3));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(-2, -1), -2);
}

TEST(Random, FloatRangeStaysWithinBothBounds) {
    engine::Random r(7);
    float lo = 1.0f, hi = 0.0f;
    for (int i = 0; i < 20000; ++i) {
        float v = r.Range(-1.0f, 1.0f);
        ASSERT_GE(v, -1.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_LT(lo, -0.99f);
    EXPECT_GT(hi, 0.99f);
    EXPECT_EQ(r.Range(2.5f, 2.5f), 2.5f);
}

// A seed gives the same draws whatever standard library the build uses (the browser and
// phone builds use libc++): these were worked out apart from the engine, from the
// generator's published definition and the multiply-shift mapping.
TEST(Random, FirstIntegerDrawsOfASeedArePinned) {
    struct Case {
        uint32_t seed;
        int min, max;
        std::vector<int> first;
    };
    const std::vector<Case> cases = {
        {0, 0, 10, {5, 5, 7, 8, 6, 8}},
        {1, 0, 100, {41, 99, 72, 93, 0, 12}},
        {42, -50, 50, {-13, 29, 45, -32, 23, 27}},
        {2026, 0, 3, {0, 2, 1, 2, 2, 2}},
        {7, INT_MIN, INT_MAX, {-1819742034, -1171069757, 1202242072}},
    };
    for (const Case& c : cases) {
        engine::Random r(c.seed);
        std::vector<int> drawn;
        for (size_t i = 0; i < c.first.size(); ++i)
            drawn.push_back(r.Range(c.min, c.max));
        EXPECT_EQ(drawn, c.first) << "seed " << c.seed;
    }
}

TEST(Random, SameSeedRepeatsTheSameDraws) {
    engine::Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        int x = a.Range(0, 1000);
        EXPECT_EQ(x, b.Range(0, 1000));
        differs |= x != c.Range(0, 1000);
    }
    EXPECT_TRUE(differs);
}

}  // namespace
