// The boost button: its uses per run, the speed it adds for good, its 0.1 + 2 + 1 second
// course with the camera's widening, and the push it gives an enemy on station.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "tests/combat/CombatWorld.h"

namespace {

using combat_test::CombatWorld;
using combat_test::kStationZ;
using game::GameMode;
using game::Player;

// The uses in the store for the aircraft, and the boosts the run must offer.
struct Allowance {
    GameMode mode;
    int stored;
    int boosts;
};

void PrintTo(const Allowance& a, std::ostream* os) {
    *os << "mode " << static_cast<int>(a.mode) << ", " << a.stored << " stored";
}

class BoostAllowanceTest : public testing::TestWithParam<Allowance> {};

TEST_P(BoostAllowanceTest, TheButtonShowsTheBoostsOfTheRun) {
    const Allowance& a = GetParam();
    CombatWorld w({.mode = a.mode, .difficulty = "Normal", .bonus = "Boost", .uses = a.stored});
    EXPECT_EQ(w.boost->BoostsLeft(), a.boosts);
    EXPECT_EQ(w.uses->GetText(), std::to_string(a.boosts));
    // The button and its ring depend on the count alone: with no boosts both are off from the
    // start.
    EXPECT_EQ(w.boostButton->Interactable(), a.boosts > 0);
    EXPECT_EQ(w.ring->ActiveSelf(), a.boosts > 0);
}

// Unlimited and Distance runs take the stored number, zero included; a test flight offers 99
// whatever is stored.
INSTANTIATE_TEST_SUITE_P(Runs, BoostAllowanceTest,
                         testing::Values(Allowance{GameMode::Unlimited, 3, 3},
                                         Allowance{GameMode::Distance, 0, 0},
                                         Allowance{GameMode::TestFlight, 0, 99},
                                         Allowance{GameMode::TestFlight, 5, 99}));

// A Distance run: no enemy, and nothing else changes the speed.
CombatWorld Boosting(int uses = 2, int sounds = 1) {
    // The world is built directly in the caller's variable. That matters, because its listeners
    // and its engine hold pointers into it, so it could not be moved afterwards.
    return CombatWorld(
        {.mode = GameMode::Distance, .bonus = "Boost", .uses = uses, .sounds = sounds});
}

TEST(Boost, APressAddsSevenAndAHalfForGoodOverItsCourse) {
    CombatWorld w = Boosting();
    const float before = Player::Speed();
    w.boost->Booster();
    EXPECT_FALSE(w.boostButton->Interactable());
    EXPECT_FALSE(w.ring->ActiveSelf());
    EXPECT_EQ(w.uses->GetText(), "1");
    // Just past the 0.1 second rise, when the whole 7.5 and the widest view must be reached.
    w.Seconds(0.12f);
    EXPECT_FLOAT_EQ(Player::Speed(), before + 7.5f);
    EXPECT_FLOAT_EQ(w.camera->fieldOfView, 70.0f);
    w.Seconds(1.9f);
    EXPECT_FLOAT_EQ(w.camera->fieldOfView, 70.0f) << "held for 2 seconds";
    // Now about 2.62 s in, roughly halfway through the last second, so the view must lie clearly
    // between 70 and 60.
    w.Seconds(0.6f);
    EXPECT_GT(w.camera->fieldOfView, 60.5f);
    EXPECT_LT(w.camera->fieldOfView, 69.5f);
    EXPECT_FALSE(w.boostButton->Interactable()) << "still under way at 2.6 s";
    // About 3.22 s in, past the full 3.1 s.
    w.Seconds(0.6f);
    EXPECT_FLOAT_EQ(w.camera->fieldOfView, 60.0f);
    EXPECT_TRUE(w.boostButton->Interactable());
    EXPECT_TRUE(w.ring->ActiveSelf());
    EXPECT_FLOAT_EQ(Player::Speed(), before + 7.5f) << "the speed is never given back";
    EXPECT_EQ(w.Played("Whoosh@Rig/Bonus/BoostHolder"), 1);
}

TEST(Boost, APressWhileBoostingSpendsNothing) {
    CombatWorld w = Boosting();
    const float before = Player::Speed();
    w.boost->Booster();
    // The second press falls inside the 3.1 s course of the first and must leave one of the two
    // boosts.
    w.Seconds(1.0f);
    w.boost->Booster();
    EXPECT_EQ(w.boost->BoostsLeft(), 1);
    // 3.3 s after the first press the course is over, so the third press counts; the two that
    // counted add 2 x 7.5 = 15.
    w.Seconds(2.3f);
    ASSERT_TRUE(w.boost->Ready());
    w.boost->Booster();
    w.Seconds(0.2f);
    EXPECT_EQ(w.boost->BoostsLeft(), 0);
    EXPECT_FLOAT_EQ(Player::Speed(), before + 15.0f);
}

TEST(Boost, TheLastBoostLeavesTheButtonSpent) {
    CombatWorld w = Boosting(1);
    w.boost->Booster();
    w.Seconds(3.5f);
    // Ready tells only that no boost is under way, not that one is left, so the button must stay
    // off although this is true.
    EXPECT_TRUE(w.boost->Ready());
    EXPECT_FALSE(w.boostButton->Interactable());
    EXPECT_FALSE(w.ring->ActiveSelf());
    // A press with none left must not take the count below zero.
    w.boost->Booster();
    EXPECT_EQ(w.boost->BoostsLeft(), 0);
}

TEST(Boost, ItsSoundPlaysWhateverTheSoundSwitchSays) {
    CombatWorld w = Boosting(1, 0);
    w.boost->Booster();
    EXPECT_EQ(w.Played("Whoosh@Rig/Bonus/BoostHolder"), 1);
}

TEST(Boost, PushesAnEnemyOnStationBackOverASecond) {
    for (GameMode mode : {GameMode::Unlimited, GameMode::TestFlight}) {
        CombatWorld w({.mode = mode, .bonus = "Boost"});
        ASSERT_TRUE(w.UntilOnStation());
        w.boost->Booster();
        w.Seconds(0.5f);
        // Half of the 3.3 push after half of the second: from 10.4 to about 8.75. The wide
        // tolerance allows for a frame more or less; once the push has ended, the check below is
        // tight.
        EXPECT_NEAR(w.CarrierZ(), kStationZ - 1.65f, 0.1f);
        w.Seconds(0.6f);
        EXPECT_NEAR(w.CarrierZ(), kStationZ - 3.3f, 1e-4f);
        EXPECT_FALSE(w.enemy->Dead());
    }
}

TEST(Boost, LeavesAnArrivingEnemyAlone) {
    CombatWorld w({.bonus = "Boost"});
    // Long enough for the enemy to be on its way, but short of its station, so the boost meets it
    // while it is still arriving.
    w.Frames(20);
    ASSERT_FALSE(w.enemy->Dead());
    w.boost->Booster();
    ASSERT_TRUE(w.UntilOnStation());
    EXPECT_NEAR(w.CarrierZ(), kStationZ, 1e-4f);
}

}  // namespace

namespace {

// Changes that meet: the pickups' passing changes (Distance, test flight), their lasting
// ones (Unlimited, Timer) and the boost's lasting 7.5, each started at its time. Whatever
// interrupts what, the run comes back to its start speed plus every lasting change, and the
// camera to the scene's view.
struct Meeting {
    // Also becomes the test's name, so it must be unique and made of letters and digits.
    const char* name;
    GameMode mode;
    // Seconds from the start, in rising order, since the test only ever runs time forward.
    std::vector<std::pair<float, const char*>> changes;  // "More", "Less" or "Boost"
    float lasting;                                       // what the run keeps
};

void PrintTo(const Meeting& m, std::ostream* os) {
    *os << m.name;
}

class SpeedChangesTest : public testing::TestWithParam<Meeting> {};

TEST_P(SpeedChangesTest, EndAtTheSettledSpeedAndTheScenesView) {
    const Meeting& m = GetParam();
    CombatWorld w({.mode = m.mode, .difficulty = "Normal", .bonus = "Boost", .uses = 3});
    const float start = Player::Speed();
    float elapsed = 0.0f;
    float lowest = start;
    for (const auto& [at, what] : m.changes) {
        // The small margin absorbs rounding in the summed frame times, which could otherwise cost
        // one extra frame before the change.
        while (elapsed < at - 1e-4f) {
            w.Frame();
            elapsed += combat_test::kStep;
        }
        // Made a string so that == compares the text and not two pointers.
        const std::string kind = what;
        if (kind == "Boost") {
            w.boost->Booster();
        } else {
            w.player->ModifySpeed(kind == "More" ? Player::SpeedFieldOfView::More
                                                 : Player::SpeedFieldOfView::Less);
        }
    }
    // Gives every change under way time to finish before the settled values are read.
    for (int i = 0; i < 200; ++i) {
        w.Frame();
        lowest = std::min(lowest, Player::Speed());
    }
    EXPECT_NEAR(Player::Speed(), start + m.lasting, 1e-3f);
    EXPECT_NEAR(Player::SettledSpeed(), start + m.lasting, 1e-3f);
    EXPECT_FLOAT_EQ(w.camera->fieldOfView, 60.0f);
    EXPECT_FLOAT_EQ(Player::SpeedFactor(), 1.0f);
    // A passing brake is the only thing that may take the speed under its start.
    const bool brakes = std::any_of(m.changes.begin(), m.changes.end(),
                                    [](const auto& c) { return std::string(c.second) == "Less"; });
    if (!brakes) {
        EXPECT_GE(lowest, start - 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, SpeedChangesTest,
    testing::Values(
        Meeting{"TwoSpeedPickups", GameMode::Distance, {{0.0f, "More"}, {0.93f, "More"}}, 0.0f},
        Meeting{
            "ABrakeThenASpeedPickup", GameMode::Distance, {{0.0f, "Less"}, {0.5f, "More"}}, 0.0f},
        Meeting{"APickupAfterABoost", GameMode::Distance, {{0.0f, "Boost"}, {0.5f, "More"}}, 7.5f},
        Meeting{"ABoostDuringAPickup", GameMode::Distance, {{0.0f, "More"}, {0.5f, "Boost"}}, 7.5f},
        Meeting{"ABoostInTheRiseOfABrake",
                GameMode::TestFlight,
                {{0.0f, "Less"}, {0.04f, "Boost"}, {1.2f, "Less"}},
                7.5f},
        Meeting{"GrowthPickupsInterruptingOneAnother",
                GameMode::Timer,
                {{0.0f, "More"}, {0.04f, "More"}, {0.06f, "Less"}},
                9.0f},
        Meeting{"AGrowthPickupInTheRiseOfABoost",
                GameMode::Unlimited,
                {{0.0f, "Boost"}, {0.04f, "More"}, {3.3f, "Boost"}},
                20.0f}),
    [](const testing::TestParamInfo<Meeting>& info) { return std::string(info.param.name); });

// A crash or a win stops every change under way where it stands: the track stays stopped
// and the view is left alone behind the end panel.
TEST(SpeedChanges, StopWhenTheRunEnds) {
    for (bool crash : {true, false}) {
        SCOPED_TRACE(crash ? "crash" : "win");
        CombatWorld w({.mode = GameMode::Distance, .difficulty = "Normal", .bonus = "Boost"});
        w.boost->Booster();
        // With the boost still in its 0.1 s rise, the brake gives the end of the run two changes
        // to stop.
        w.player->ModifySpeed(Player::SpeedFieldOfView::Less);
        w.Seconds(0.05f);
        if (crash) {
            w.player->Death(false);
        } else {
            w.player->WinTheGame();
        }
        // Taken in the middle of the change: the view must stay exactly here, not go back to 60.
        const float field = w.camera->fieldOfView;
        // A pickup after the end must not start a new change either.
        w.player->ModifySpeed(Player::SpeedFieldOfView::More);
        for (int i = 0; i < 200; ++i) {
            w.Frame();
            ASSERT_EQ(Player::Speed(), 0.0f) << "frame " << i;
            ASSERT_EQ(w.camera->fieldOfView, field) << "frame " << i;
        }
        EXPECT_TRUE(Player::RunOver());
    }
}

}  // namespace
