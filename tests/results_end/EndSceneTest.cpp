// How the end of a run stages its scene: what goes, what shows, where the camera settles,
// and which end music plays under which switch.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Object.h"
#include "tests/results_end/EndWorld.h"

namespace {

using end_test::EndWorld;
using end_test::Layout;
using game::GameMode;

TEST(EndScene, TheMusicAndTheWeaponGoAndTheAircraftIsReplacedByTheExplosion) {
    for (bool testFlight : {false, true}) {
        SCOPED_TRACE(testFlight ? "test flight" : "run");
        EndWorld w;
        // Each pass builds its own world, because ending a run removes objects that the next pass
        // needs.
        w.SetUp(testFlight ? GameMode::TestFlight : GameMode::Unlimited, 0);
        Layout layout;
        layout.testFlight = testFlight;
        w.Start(layout);
        // These handles turn false once their object is gone. They are taken before the end
        // because a plain pointer could not tell that its object had been removed.
        engine::Ref<engine::Object> radio(w.radio);
        engine::Ref<engine::Object> weapons(w.weapons);
        // Without music playing beforehand, the removal checked below would not show that any
        // music was stopped.
        ASSERT_TRUE(radio->GetComponent<engine::AudioSource>()->IsPlaying());
        w.End(true);
        EXPECT_FALSE(radio) << "the music player is removed, its music with it";
        EXPECT_FALSE(weapons);
        EXPECT_FALSE(w.model->ActiveSelf());
        EXPECT_TRUE(w.aircraft->ActiveSelf()) << "the player's object keeps the run state";
        EXPECT_TRUE(w.explosion->ActiveSelf());
        EXPECT_FALSE(w.joystick->ActiveSelf());
        EXPECT_FALSE(w.cover->GetObject().ActiveSelf());
    }
}

// With false the run ends without a death: the model is hidden all the same, but the explosion
// stays off.
TEST(EndScene, AWonLevelEndsWithoutTheExplosion) {
    EndWorld w;
    w.SetUp(GameMode::Timer, 1);
    w.Start();
    w.End(false);
    EXPECT_FALSE(w.explosion->ActiveSelf());
    EXPECT_FALSE(w.model->ActiveSelf());
}

TEST(EndScene, TheCameraSettlesTenUnitsInwardsOrAtRestWithinATenthOfASecond) {
    // From 10 units out, the camera's x is the rig's x moved 10 towards zero: 12 gives 2, -14
    // gives -4 and 10 gives 0. Closer in, as at 3 or -9.5, the resting x of 0.5 is used.
    struct Case {
        float rigX;
        float settledX;  // the resting position's y and z are kept either way
    };
    const glm::vec3 rest{0.5f, 7.0f, -9.0f};
    for (bool testFlight : {false, true}) {
        for (const Case& c : {Case{12.0f, 2.0f}, Case{10.0f, 0.0f}, Case{-14.0f, -4.0f},
                              Case{-10.0f, 0.0f}, Case{3.0f, 0.5f}, Case{-9.5f, 0.5f}}) {
            SCOPED_TRACE((testFlight ? "test flight, x " : "run, x ") + std::to_string(c.rigX));
            EndWorld w;
            w.SetUp(testFlight ? GameMode::TestFlight : GameMode::Unlimited, 0);
            Layout layout;
            layout.testFlight = testFlight;
            layout.rigX = c.rigX;
            layout.cameraRest = rest;
            w.Start(layout);
            w.End(true);
            // Runs just the tenth of a second the camera is allowed, so a slower move would miss
            // the tolerance below.
            w.Run(0.1f);
            const glm::vec3 settled{c.settledX, rest.y, rest.z};
            const glm::vec3 at = w.camera->GetObject().GetTransform().Position();
            EXPECT_LT(glm::distance(at, settled), 1e-4f) << at.x << " " << at.y << " " << at.z;
        }
    }
}

// With the rig at 12 the camera is bound for x = 2. After two frames it must lie strictly between
// its start and that point, which rules out both a jump and a camera that has not moved.
TEST(EndScene, TheCameraMovesSmoothlyOnTheWay) {
    EndWorld w;
    Layout layout;
    layout.rigX = 12.0f;
    w.SetUp(GameMode::Unlimited, 0);
    w.Start(layout);
    const float startX = w.camera->GetObject().GetTransform().Position().x;
    w.End(true);
    w.Frames(2);
    const float x = w.camera->GetObject().GetTransform().Position().x;
    EXPECT_LT(x, startX);
    EXPECT_GT(x, 2.0f);
}

// One run's end: `dead` is passed to End, and the two switches are stored as 1 for on and 0 for
// off.
struct EndMusic {
    const char* name;
    GameMode mode;
    bool dead;
    int soundEffects;
    int runMusic;
    // The clips expected after the end, in order; an empty list means silence.
    std::vector<std::string> played;
};

void PrintTo(const EndMusic& c, std::ostream* os) {
    *os << c.name;
}

// No shared fixture is needed, as each test builds its own EndWorld after reading its parameter.
class EndMusicTest : public testing::TestWithParam<EndMusic> {};

TEST_P(EndMusicTest, FollowsItsSwitch) {
    const EndMusic& c = GetParam();
    EndWorld w;
    // Both switches are stored before SetUp and Start, so the whole run takes place under them.
    w.store.SetInt("AllGameSounds", c.soundEffects);
    w.store.SetInt("GameMusic", c.runMusic);
    w.SetUp(c.mode, 1);
    w.Start();
    // Drops what the start of the run played, leaving only the clips of the end to compare.
    w.played.clear();
    w.End(c.dead);
    // Gives the end half a second, so that a clip which does not start at once is still counted.
    w.Run(0.5f);
    EXPECT_EQ(w.PlayedClips(), c.played);
}

// A won run's music follows the run-music switch; the failed and Unlimited ends follow the
// sound effects'.
INSTANTIATE_TEST_SUITE_P(
    Switches, EndMusicTest,
    testing::Values(EndMusic{"WonWithAll", GameMode::Distance, false, 1, 1, {"win"}},
                    EndMusic{"WonWithoutEffects", GameMode::Timer, false, 0, 1, {"win"}},
                    EndMusic{"WonWithoutRunMusic", GameMode::Distance, false, 1, 0, {}},
                    EndMusic{"FailedWithEffects", GameMode::Timer, true, 1, 0, {"lose"}},
                    EndMusic{"FailedWithoutEffects", GameMode::Distance, true, 0, 1, {}},
                    EndMusic{"UnlimitedWithEffects", GameMode::Unlimited, true, 1, 0, {"win"}},
                    EndMusic{"UnlimitedWithoutEffects", GameMode::Unlimited, true, 0, 1, {}}),
    [](const testing::TestParamInfo<EndMusic>& info) { return std::string(info.param.name); });

}  // namespace
