// The sky of a run follows its map style and time of day, and the fog in the sky's colour
// hides the far end of the track.
#include <gtest/gtest.h>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "tests/looks/RunShots.h"

namespace {

using desktop_testing::Picture;
using looks::Luminance;
using looks::ShotOf;

constexpr int kStyles = 5;
constexpr int kDusk = 0, kDay = 1, kNight = 2;
constexpr int kNeonNight = 2;

glm::ivec2 At(const Picture& p, float x, float y) {
    return glm::ivec2(glm::vec2(p.size) * glm::vec2(x, y));
}

// Open sky above the far end of the track, below the chrono.
glm::vec3 SkyOf(const Picture& p) {
    return p.Mean(At(p, 0.37f, 0.81f), At(p, 0.63f, 0.865f));
}

TEST(SkyTest, NightAndNeonNightHaveDarkSkies) {
    for (int style = 0; style < kStyles; ++style) {
        SCOPED_TRACE("style " + std::to_string(style));
        EXPECT_LT(Luminance(SkyOf(ShotOf(style, kNight).picture)), 0.05f);
    }
    for (int daytime : {kDusk, kDay}) {
        SCOPED_TRACE("daytime " + std::to_string(daytime));
        EXPECT_LT(Luminance(SkyOf(ShotOf(kNeonNight, daytime).picture)), 0.05f);
    }
}

TEST(SkyTest, DuskDarkensTheDaytimeSky) {
    for (int style = 0; style < kStyles; ++style) {
        SCOPED_TRACE("style " + std::to_string(style));
        EXPECT_LT(Luminance(SkyOf(ShotOf(style, kDusk).picture)),
                  0.6f * Luminance(SkyOf(ShotOf(style, kDay).picture)));
    }
}

TEST(SkyTest, EveryStyleHasASkyOfItsOwn) {
    for (int a = 0; a < kStyles; ++a) {
        for (int b = a + 1; b < kStyles; ++b) {
            EXPECT_GT(glm::distance(SkyOf(ShotOf(a, kDay).picture), SkyOf(ShotOf(b, kDay).picture)),
                      0.05f)
                << "styles " << a << " and " << b;
        }
    }
}

TEST(SkyTest, TheFarEndOfTheTrackMeltsIntoTheSky) {
    for (int style = 0; style < kStyles; ++style) {
        for (int daytime : {kDusk, kDay, kNight}) {
            SCOPED_TRACE("style " + std::to_string(style) + " daytime " + std::to_string(daytime));
            const Picture& p = ShotOf(style, daytime).picture;
            // The band along the horizon, where the track's far end lies beyond the fog's end:
            // between the nearer obstacles and pickups standing up into it, the ground there
            // wears the sky's own colour, so no line parts the ground from the sky.
            glm::ivec2 min = At(p, 0.42f, 0.645f), max = At(p, 0.58f, 0.652f);
            int pixels = (max.x - min.x) * (max.y - min.y);
            EXPECT_GT(p.CountNear(min, max, SkyOf(p), 0.02f), pixels / 10);
        }
    }
}

}  // namespace
