// Dressing a run's scenery: which map style the materials wear, how the two animated
// styles look and move, and the sun of each time of day.
#include <cmath>
#include <map>
#include <numbers>
#include <optional>
#include <set>
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/core/FieldCheck.h"
#include "engine/core/Log.h"
#include "game/state/Keys.h"
#include "tests/run_looks/Angles.h"
#include "tests/run_looks/LooksScene.h"

namespace {

using game::GameMode;
using run_looks::LooksScene;
using run_looks::Signed;
namespace keys = game::keys;

// The untinted ground colour, expected of every style but the water.
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
// As an emission colour, black means no glow.
constexpr glm::vec4 kBlack{0.0f, 0.0f, 0.0f, 1.0f};

// Compares the four components one at a time, so that a failure names the component as well as the
// colour.
void ExpectColour(const glm::vec4& actual, const glm::vec4& expected, const char* what) {
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-5f) << what << " component " << i;
}

// A stored style, or nullopt for a store without that key, and the style the materials should end
// up wearing.
struct Stored {
    std::optional<int> style;
    int wears;
};

class StoredStyleTest : public testing::TestWithParam<Stored> {};

TEST_P(StoredStyleTest, TheMaterialsWearTheStoredStyle) {
    LooksScene looks;
    // The store is filled before Load, because the style is picked while the scene loads; a value
    // stored later would count only for the next load.
    if (GetParam().style) looks.Store().SetInt(keys::EnvironmentStyle, *GetParam().style);
    looks.Load();
    EXPECT_EQ(looks.Style(), GetParam().wears);
}

INSTANTIATE_TEST_SUITE_P(Styles, StoredStyleTest,
                         testing::Values(Stored{std::nullopt, 0}, Stored{0, 0}, Stored{1, 1},
                                         Stored{2, 2}, Stored{3, 3}, Stored{4, 4}));

// The styles here run from 0 to 4, so 7 is out of range. The message must be the last one logged.
TEST(EnvironmentStyleTest, AStoredStyleTheSceneDoesNotHaveGivesStyleZeroAndSaysSo) {
    LooksScene looks;
    looks.Store().SetInt(keys::EnvironmentStyle, 7);
    looks.Load();
    EXPECT_EQ(looks.Style(), 0);
    EXPECT_EQ(looks.Engine().GetLog().Last(), "Map style 7 unknown, map style 0 used");
}

// What the player has unlocked, the game mode, and the exact set of styles a random draw may give.
struct Chance {
    int allMapsUnlock;
    GameMode mode;
    std::set<int> styles;
};

class RandomStyleTest : public testing::TestWithParam<Chance> {};

TEST_P(RandomStyleTest, DrawsAmongTheStylesThePlayerMayFly) {
    const Chance& c = GetParam();
    LooksScene looks;
    // -1 asks for a random style.
    looks.Store().SetInt(keys::EnvironmentStyle, -1);
    looks.Store().SetInt(keys::AllMapsUnlock, c.allMapsUnlock);
    looks.Store().SetInt(keys::GameMode, static_cast<int>(c.mode));
    std::set<int> drawn;
    // The set must match exactly, so a forbidden style fails and so does one that never comes up.
    // If five styles are equally likely, missing a given one in 200 draws has a chance of 0.8^200,
    // about 4 in 10^20.
    for (int run = 0; run < 200; ++run) {
        looks.Load();
        drawn.insert(looks.Style());
    }
    EXPECT_EQ(drawn, c.styles);
}

// Without the unlock only styles 0 and 1 are drawn. Either the unlock or the test flight mode,
// even with the unlock at 0, opens all five.
INSTANTIATE_TEST_SUITE_P(Unlocks, RandomStyleTest,
                         testing::Values(Chance{0, GameMode::Unlimited, {0, 1}},
                                         Chance{0, GameMode::Distance, {0, 1}},
                                         Chance{1, GameMode::Timer, {0, 1, 2, 3, 4}},
                                         Chance{0, GameMode::TestFlight, {0, 1, 2, 3, 4}}));

TEST(EnvironmentStyleTest, ARandomStyleInASceneWithOneStyleIsThatStyle) {
    // With a single style, a draw between the usual styles 0 and 1 would run past the end of the
    // lists.
    LooksScene looks(1);
    looks.Store().SetInt(keys::EnvironmentStyle, -1);
    for (int run = 0; run < 20; ++run) {
        looks.Load();
        EXPECT_EQ(looks.Style(), 0);
    }
}

// The tint and shine the ground should have under each style; only style 3, the water, differs
// from the rest.
struct Look {
    int style;
    glm::vec4 colour;
    float glossiness;
};

class StyleLookTest : public testing::TestWithParam<Look> {};

TEST_P(StyleLookTest, SetsTheGroundsTintAndShine) {
    const Look& l = GetParam();
    LooksScene looks;
    looks.Store().SetInt(keys::EnvironmentStyle, l.style);
    looks.Load();
    ExpectColour(looks.ground->colour, l.colour, "colour");
    EXPECT_FLOAT_EQ(looks.ground->glossiness, l.glossiness);
}

INSTANTIATE_TEST_SUITE_P(Styles, StyleLookTest,
                         testing::Values(Look{0, kWhite, 0.16f}, Look{1, kWhite, 0.16f},
                                         Look{2, kWhite, 0.16f}, Look{3, run_looks::kWater, 0.65f},
                                         Look{4, kWhite, 0.16f}));

TEST(EnvironmentStyleTest, TheGlowAndTheWaterAreUndoneByTheNextRunsStyle) {
    // One LooksScene serves all the loads, and its ground material lives on between them, so
    // whatever a style writes stays until a later load writes over it.
    LooksScene looks;
    // Both special styles are worn before the plain one, so a tint, shine or glow left behind by
    // either would show in the checks below.
    for (int style : {3, 2, 3, 0}) {
        looks.Store().SetInt(keys::EnvironmentStyle, style);
        looks.Load();
    }
    ExpectColour(looks.ground->colour, kWhite, "colour");
    ExpectColour(looks.ground->emissionColour, kBlack, "glow");
    EXPECT_FLOAT_EQ(looks.ground->glossiness, 0.16f);

    // The water is followed directly by the glowing style, which has to put back the tint and
    // shine itself; the loop above ended on style 0 and could not show that.
    looks.Store().SetInt(keys::EnvironmentStyle, 3);
    looks.Load();
    looks.Store().SetInt(keys::EnvironmentStyle, 2);
    looks.Load();
    ExpectColour(looks.ground->colour, kWhite, "colour of style 2 after the water");
    EXPECT_FLOAT_EQ(looks.ground->glossiness, 0.16f);
}

// Frames of this length put the running time on multiples of a quarter turn of the pulse.
constexpr float kQuarter = std::numbers::pi_v<float> / 2.0f;
// Twenty frames to a quarter turn make each frame about 0.079 s, and four quarters, 80 frames, one
// full turn of 2 pi seconds.
constexpr int kFramesPerQuarter = 20;
constexpr float kFrame = kQuarter / kFramesPerQuarter;

TEST(EnvironmentStyleTest, TheGlowingGroundPulsesBetweenGreyAndThreeQuarterWhiteAndScrolls) {
    LooksScene looks;
    looks.Store().SetInt(keys::EnvironmentStyle, 2);
    looks.Load(kFrame);
    // One frame fewer than a quarter, because Load has already run the first: 1 + 19 = 20.
    looks.Frames(kFramesPerQuarter - 1, kFrame);  // running time a quarter turn
    const float quarter = looks.Engine().GetTime().RunningTime();
    // The three glow checks fit a level of 0.5 plus a quarter of the cosine's size: 0.5 at cos 0,
    // and 0.75 at both cos -1 and cos 1. The brightness therefore peaks twice in a full turn.
    ExpectColour(looks.ground->emissionColour, {0.5f, 0.5f, 0.5f, 1.0f}, "glow at cos 0");
    // At about 1.571 s the offset is about -0.157.
    EXPECT_NEAR(looks.ground->mainTextureOffset.y, -0.1f * quarter, 1e-5f);
    EXPECT_FLOAT_EQ(looks.ground->mainTextureOffset.x, 0.0f);

    looks.Frames(kFramesPerQuarter, kFrame);  // half a turn
    ExpectColour(looks.ground->emissionColour, {0.75f, 0.75f, 0.75f, 1.0f}, "glow at cos -1");
    looks.Frames(2 * kFramesPerQuarter, kFrame);  // a full turn
    ExpectColour(looks.ground->emissionColour, {0.75f, 0.75f, 0.75f, 1.0f}, "glow at cos 1");
    // Four quarters on the clock, about 6.283 s, give an offset of about -0.628.
    EXPECT_NEAR(looks.ground->mainTextureOffset.y, -0.1f * 4.0f * quarter, 1e-5f);
}

TEST(EnvironmentStyleTest, TheWaterScrollsTwiceAsFastWithoutGlowing) {
    LooksScene looks;
    looks.Store().SetInt(keys::EnvironmentStyle, 3);
    looks.Load(kFrame);
    // With the frame run by Load this is a full turn, where the glowing style would be at its
    // brightest, so a glow wrongly left on could not be missed.
    looks.Frames(4 * kFramesPerQuarter - 1, kFrame);
    const float t = looks.Engine().GetTime().RunningTime();
    // After about 6.283 s the offset is about -1.257: it runs on past a whole texture length and
    // is not wrapped.
    EXPECT_NEAR(looks.ground->mainTextureOffset.y, -0.2f * t, 1e-5f);
    ExpectColour(looks.ground->emissionColour, kBlack, "glow");
}

TEST(EnvironmentStyleTest, TheScrollEndsWithItsRun) {
    LooksScene looks;
    looks.Store().SetInt(keys::EnvironmentStyle, 3);
    looks.Load();
    looks.Store().SetInt(keys::EnvironmentStyle, 0);
    looks.Load();
    // A copy, taken after the second load, so that it keeps its value if the material changes. A
    // scroll still alive would move the offset by about 0.2 * 0.5 = 0.1 in the half second that
    // follows.
    const glm::vec2 offset = looks.ground->mainTextureOffset;
    looks.Frames(30, 1.0f / 60.0f);
    EXPECT_EQ(looks.ground->mainTextureOffset, offset);
}

// A stored time of day, or nullopt for none, with the sun's expected pitch in degrees and its
// brightness.
struct Hour {
    std::optional<int> daytime;
    float sunPitch;
    float intensity;
};

class DaytimeTest : public testing::TestWithParam<Hour> {};

TEST_P(DaytimeTest, SetsTheSunsPitchAndBrightnessKeepingItsHeading) {
    const Hour& h = GetParam();
    LooksScene looks;
    if (h.daytime) looks.Store().SetInt(keys::Daytime, *h.daytime);
    looks.Load();
    const glm::vec3 angles = looks.Sun().GetObject().GetTransform().EulerAngles();
    // Signed is needed for the low suns: a pitch of -5 degrees may be read back as 355.
    EXPECT_NEAR(Signed(angles.x), h.sunPitch, 1e-3f);
    // Only the pitch belongs to the hour; heading and roll must still be those the scene gave the
    // sun.
    EXPECT_NEAR(Signed(angles.y), run_looks::kSunYaw, 1e-3f);
    EXPECT_NEAR(Signed(angles.z), run_looks::kSunRoll, 1e-3f);
    EXPECT_FLOAT_EQ(looks.Sun().intensity, h.intensity);
}

// No stored hour counts as 0. Numbers outside 0 to 2, such as 5 or -3, give the day values of hour
// 1; -1 is not among them because it asks for a random hour.
INSTANTIATE_TEST_SUITE_P(Hours, DaytimeTest,
                         testing::Values(Hour{std::nullopt, -5.0f, 0.5f}, Hour{0, -5.0f, 0.5f},
                                         Hour{1, 50.0f, 1.0f}, Hour{2, -20.0f, 0.5f},
                                         Hour{5, 50.0f, 1.0f}, Hour{-3, 50.0f, 1.0f}));

TEST(EnvironmentStyleTest, ARandomTimeOfDayIsEachOfTheThreeAboutAsOften) {
    LooksScene looks;
    looks.Store().SetInt(keys::Daytime, -1);
    // Counts loads by the sun's pitch rounded to whole degrees, which is enough to tell the three
    // hours apart.
    std::map<int, int> pitches;
    constexpr int kRuns = 300;
    for (int run = 0; run < kRuns; ++run) {
        looks.Load();
        ++pitches[static_cast<int>(
            std::lround(Signed(looks.Sun().GetObject().GetTransform().EulerAngles().x)))];
    }
    // Checked first, and fatal, because indexing the map below would quietly add an entry for a
    // pitch that never came up.
    ASSERT_EQ(pitches.size(), 3u);
    for (int pitch : {-5, 50, -20}) {
        // Each hour is expected 100 times in 300 loads and may come up 61 to 139 times. The
        // standard deviation is about 8, so a fair draw hardly ever leaves that range.
        EXPECT_GT(pitches[pitch], kRuns / 3 - 40) << "pitch " << pitch;
        EXPECT_LT(pitches[pitch], kRuns / 3 + 40) << "pitch " << pitch;
    }
}

TEST(EnvironmentStyleTest, ListsOfAnotherLengthThanTheStylesAreNamed) {
    // The change is made to the component of a five-style scene, which leaves m_wallNormal with
    // the 4 entries that the message must report.
    LooksScene looks(5, [](game::EnvironmentStyle& style) { style.m_wallNormal.pop_back(); });
    try {
        looks.Load();
        // Reached only if Load did not throw. FAIL records the failure and returns, so the handler
        // below does not hide it.
        FAIL() << "a short list was accepted";
    } catch (const std::logic_error& error) {
        EXPECT_NE(std::string(error.what()).find("m_wallNormal has 4 entries"), std::string::npos)
            << error.what();
    }
}

// A scene with a given number of styles, a change that removes something from its
// EnvironmentStyle, and the text expected in the error.
struct Wiring {
    int styles;
    void (*unwire)(game::EnvironmentStyle&);
    const char* missing;  // nullptr: the scene builds
};

class StyleWiringTest : public testing::TestWithParam<Wiring> {};

TEST_P(StyleWiringTest, BuildingNamesWhatIsNotWired) {
    const Wiring& w = GetParam();
    LooksScene looks(w.styles, w.unwire);
    // The cases that should build end here; the rest must throw SceneBuildError, and another kind
    // of exception would fail the test.
    if (!w.missing) {
        EXPECT_NO_THROW(looks.Load());
        return;
    }
    try {
        looks.Load();
        FAIL() << w.missing << " was not required";
    } catch (const engine::SceneBuildError& error) {
        // The name is searched for inside the message, so a short name could match a longer one.
        // The case for m_ground ends in a space to keep it from matching m_groundAlbedo.
        EXPECT_NE(std::string(error.what()).find(w.missing), std::string::npos) << error.what();
    }
}

// The water colour is required only when style 3 exists: a scene of 4 styles fails without it, one
// of 3 builds. An ambient list that is one entry short is reported under m_skyColour.
INSTANTIATE_TEST_SUITE_P(
    Fields, StyleWiringTest,
    testing::Values(
        Wiring{5, [](game::EnvironmentStyle& s) { s.m_sun = nullptr; }, "EnvironmentStyle.m_sun"},
        Wiring{5, [](game::EnvironmentStyle& s) { s.m_ground = nullptr; },
               "EnvironmentStyle.m_ground "},
        Wiring{5, [](game::EnvironmentStyle& s) { s.m_wallAlbedo[1] = nullptr; },
               "EnvironmentStyle.m_wallAlbedo"},
        Wiring{5, [](game::EnvironmentStyle& s) { s.m_groundAlbedo.clear(); },
               "EnvironmentStyle.m_groundAlbedo"},
        Wiring{4, [](game::EnvironmentStyle& s) { s.m_waterColor.reset(); },
               "EnvironmentStyle.m_waterColor"},
        Wiring{3, [](game::EnvironmentStyle& s) { s.m_waterColor.reset(); }, nullptr},
        // A style may go without a map.
        Wiring{5, [](game::EnvironmentStyle& s) { s.m_groundEmissive[0] = nullptr; }, nullptr},
        // A sky is optional, but all of it or none.
        Wiring{5, [](game::EnvironmentStyle& s) { s.m_fog = nullptr; }, "EnvironmentStyle.m_fog"},
        Wiring{5, [](game::EnvironmentStyle& s) { s.m_sky = nullptr; }, "EnvironmentStyle.m_sky"},
        Wiring{5, [](game::EnvironmentStyle& s) { s.m_ambientColour.pop_back(); },
               "EnvironmentStyle.m_skyColour"},
        Wiring{5,
               [](game::EnvironmentStyle& s) {
                   // The sky, the fog and the sky colours go together, which counts as having no
                   // sky at all; the ambient list can stay as it is.
                   s.m_sky = nullptr;
                   s.m_fog = nullptr;
                   s.m_skyColour.clear();
               },
               nullptr}));

// One style at one hour, with the tint expected on its sky and ambient colours and the final
// colour of the sun.
struct Sky {
    int style;
    int daytime;
    glm::vec3 tint;  // of the style's sky and ambient
    glm::vec3 sun;   // the sun's colour
};

class SkyTest : public testing::TestWithParam<Sky> {};

TEST_P(SkyTest, TheSkyFogAndAmbientFollowTheStyleAndTheHour) {
    const Sky& k = GetParam();
    LooksScene looks;
    looks.Store().SetInt(keys::EnvironmentStyle, k.style);
    looks.Store().SetInt(keys::Daytime, k.daytime);
    looks.Load();
    // The product is taken per component: the style picks the base colour and the hour scales its
    // red, green and blue.
    const glm::vec3 sky = run_looks::SkyOf(k.style) * k.tint;
    ExpectColour(looks.Camera().clearColour, glm::vec4(sky, 1.0f), "sky");
    // The fog must equal the sky behind it, or distant scenery would fade into a colour that
    // stands out against the background.
    ExpectColour(glm::vec4(looks.Fog().fogColour, 1.0f), glm::vec4(sky, 1.0f), "fog");
    // The ambient light has its own base colour for each style but takes the same tint as the sky.
    ExpectColour(glm::vec4(looks.Fog().ambient, 1.0f),
                 glm::vec4(run_looks::AmbientOf(k.style) * k.tint, 1.0f), "ambient");
    ExpectColour(glm::vec4(looks.Sun().colour, 1.0f), glm::vec4(k.sun, 1.0f), "sun");
}

// The tints are the scene's: dusk warm, day white, night dark blue; the sun keeps its own
// colour by day and takes the hour's hue, at full strength, otherwise.
INSTANTIATE_TEST_SUITE_P(
    Hours, SkyTest,
    testing::Values(Sky{0, 1, glm::vec3(1.0f), run_looks::kDaylight},
                    Sky{4, 1, glm::vec3(1.0f), run_looks::kDaylight},
                    Sky{2, 0, run_looks::kDusk, run_looks::kDaylight* run_looks::kDusk / 0.8f},
                    Sky{3, 2, run_looks::kNight, run_looks::kDaylight* run_looks::kNight / 0.4f},
                    // Any other stored hour is day.
                    Sky{1, 5, glm::vec3(1.0f), run_looks::kDaylight}));

TEST(EnvironmentStyleTest, TheSkyOfOneRunDoesNotCarryIntoTheNext) {
    LooksScene looks;
    // Style and hour both differ between the two loads, so a base colour or a night tint left over
    // from the first would show in the second.
    looks.Store().SetInt(keys::EnvironmentStyle, 2);
    looks.Store().SetInt(keys::Daytime, 2);
    looks.Load();
    looks.Store().SetInt(keys::EnvironmentStyle, 0);
    looks.Store().SetInt(keys::Daytime, 1);
    looks.Load();
    ExpectColour(looks.Camera().clearColour, glm::vec4(run_looks::SkyOf(0), 1.0f), "sky");
    // By day the sun should have its plain colour again, with no trace of the night's tint.
    ExpectColour(glm::vec4(looks.Sun().colour, 1.0f), glm::vec4(run_looks::kDaylight, 1.0f), "sun");
}

}  // namespace
