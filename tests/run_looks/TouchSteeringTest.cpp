// Steering by holding a half of the screen: the eased roll and power, the middle column,
// touches on buttons, releasing, and the value the enemy follows.
#include <vector>

#include <gtest/gtest.h>

#include "tests/run_looks/SteeringScene.h"

namespace {

using game::GameMode;
using run_looks::Flight;
using run_looks::kStep;
using run_looks::SteeringScene;

// 0.3 s divided by the 0.02 s step gives 15.
constexpr int kRampTicks = 15;  // 0.3 s of physics steps

Flight Touch(Flight flight = {}) {
    flight.controllerMode = 0;
    return flight;
}

// Holds a point for a number of ticks and returns the rig's move in each.
std::vector<float> HoldFor(SteeringScene& run, glm::vec2 point, int ticks) {
    std::vector<float> moves;
    // The finger is still down when this returns. A following call with another point therefore
    // moves the same touch across the screen without a release between them.
    run.Hold(point);
    for (int i = 0; i < ticks; ++i) {
        // Measured around each single tick, so entry 0 is the move in the very tick the press is
        // first seen.
        const float before = run.RigX();
        run.Tick();
        moves.push_back(run.RigX() - before);
    }
    return moves;
}

struct Bank {
    GameMode mode;
    int rank;
    float fullRoll;  // degrees, to the left
};

class TouchBankTest : public testing::TestWithParam<Bank> {};

TEST_P(TouchBankTest, AFullPressBanksByTheAircraftsRank) {
    const Bank& b = GetParam();
    SteeringScene run(Touch({.mode = b.mode, .rank = b.rank}));
    // Twice the ramp leaves the ease finished with time to spare, so the check sees the settled
    // bank. The right press follows without a lift and has to cross from one full bank to the
    // other.
    HoldFor(run, run.Left(), 2 * kRampTicks);
    EXPECT_NEAR(run.Roll(), b.fullRoll, 0.005f);
    HoldFor(run, run.Right(), 2 * kRampTicks);
    EXPECT_NEAR(run.Roll(), -b.fullRoll, 0.005f);
    EXPECT_NEAR(run.Player().GetTransform().EulerAngles().x, 0.0f, 1e-4f);
    EXPECT_NEAR(run.Player().GetTransform().EulerAngles().y, 0.0f, 1e-4f);
}

// The bank is 20 * (rank + 1) / 11 degrees for the fleet of 11: rank 0 gives 1.82, rank 5 gives
// 10.91 and rank 10 the full 20.
INSTANTIATE_TEST_SUITE_P(Aircraft, TouchBankTest,
                         testing::Values(Bank{GameMode::Unlimited, 0, 1.82f},
                                         Bank{GameMode::Unlimited, 10, 20.0f},
                                         Bank{GameMode::Distance, 5, 10.91f},
                                         // A test flight flies the aircraft tried in the hangar.
                                         Bank{GameMode::TestFlight, 10, 20.0f}));

struct Slide {
    float speed;
    float reactivity;
    float unitsPerSecond;
};

class TouchSlideTest : public testing::TestWithParam<Slide> {};

TEST_P(TouchSlideTest, AtFullPowerTheRigSlidesFasterTheFasterTheRun) {
    const Slide& s = GetParam();
    SteeringScene run(Touch({.reactivity = s.reactivity, .speed = s.speed}));
    // The first tick of a press has no power, so full power arrives only in the sixteenth. That is
    // why one tick is added to the ramp before measuring.
    HoldFor(run, run.Right(), kRampTicks + 1);
    float start = run.RigX();
    HoldFor(run, run.Right(), 50);
    EXPECT_NEAR(run.RigX() - start, s.unitsPerSecond, 1e-3f);

    HoldFor(run, run.Left(), kRampTicks + 1);
    // Taken again because the rig has already moved during the change of side.
    start = run.RigX();
    HoldFor(run, run.Left(), 50);
    EXPECT_NEAR(run.RigX() - start, -s.unitsPerSecond, 1e-3f);
}

// Speed and reactivity both scale the slide: doubling the speed turns 9 into 18, and raising
// reactivity from 6 to 10 turns 9 into 15.
INSTANTIATE_TEST_SUITE_P(Speeds, TouchSlideTest,
                         testing::Values(Slide{50.0f, 6.0f, 9.0f}, Slide{100.0f, 6.0f, 18.0f},
                                         Slide{50.0f, 10.0f, 15.0f}));

TEST(TouchSteeringTest, APressEasesInOverThreeTenthsOfASecondFromNoPower) {
    SteeringScene run(Touch({.rank = 10}));
    const float fullMove = kStep * 9.0f;  // one step at power 9, speed 50
    std::vector<float> moves = HoldFor(run, run.Left(), kRampTicks + 2);
    EXPECT_FLOAT_EQ(moves[0], 0.0f) << "the power starts from 0";
    // Ticks 7 and 8 fall 0.14 s and 0.16 s into the press: 0.15 s lies halfway.
    EXPECT_NEAR((moves[7] + moves[8]) / 2.0f, -fullMove / 2.0f, 1e-5f);
    // Entry 15 lies 15 steps, or 0.3 s, after the start of the press, the first moment at full
    // power.
    EXPECT_NEAR(moves[kRampTicks], -fullMove, 1e-5f);
    EXPECT_NEAR(moves[kRampTicks + 1], -fullMove, 1e-5f) << "full power holds";
}

TEST(TouchSteeringTest, HalfwayThroughThePressTheRollIsHalfway) {
    SteeringScene run(Touch({.rank = 10}));
    run.Hold(run.Left());
    // The eighth tick is 0.14 s into the press, since the first counts as 0, and the next is 0.16
    // s. Their mean stands for 0.15 s, which no tick hits exactly.
    run.Tick(8);
    const float at014 = run.Roll();
    run.Tick();
    EXPECT_NEAR((at014 + run.Roll()) / 2.0f, 10.0f, 1e-3f);
}

TEST(TouchSteeringTest, SwitchingSidesRestartsThePowerFromZeroAndEasesTheRollOver) {
    SteeringScene run(Touch({.rank = 10}));
    const float fullMove = kStep * 9.0f;
    HoldFor(run, run.Left(), 8);
    const float rollAtSwitch = run.Roll();
    // Makes sure the left press had really built up a bank, as the switch would otherwise prove
    // nothing.
    ASSERT_GT(rollAtSwitch, 5.0f);

    std::vector<float> moves = HoldFor(run, run.Right(), kRampTicks + 1);
    EXPECT_FLOAT_EQ(moves[0], 0.0f) << "no leftover power from the left press";
    for (int i = 1; i <= kRampTicks; ++i)
        EXPECT_GT(moves[i], moves[i - 1]) << "the power ramps up at tick " << i;
    EXPECT_NEAR(moves[kRampTicks], fullMove, 1e-5f);
    // The roll must cover the whole way from the left bank to -20 in the same 0.3 s that the power
    // needs from zero.
    EXPECT_NEAR(run.Roll(), -20.0f, 1e-3f);
}

TEST(TouchSteeringTest, TheRollEasesFromWhereItWasWhenTheSideChanged) {
    SteeringScene run(Touch({.rank = 10}));
    HoldFor(run, run.Left(), 8);
    const float rollAtSwitch = run.Roll();
    run.Hold(run.Right());
    run.Tick();
    // The ease restarts at time 0 on this tick, so the roll must not jump although the side has
    // changed.
    EXPECT_NEAR(run.Roll(), rollAtSwitch, 1e-4f) << "the first tick on the new side";
    // Halfway through the 0.3 s, halfway between the roll at the switch and the right bank.
    run.Tick(7);
    const float at014 = run.Roll();
    run.Tick();
    // With a roll of 9 at the switch, for example, the middle of the way to -20 is -5.5. An ease
    // starting from level would give -10 instead.
    EXPECT_NEAR((at014 + run.Roll()) / 2.0f, (rollAtSwitch - 20.0f) / 2.0f, 1e-3f);
}

TEST(TouchSteeringTest, ReleasingStopsTheSlideAtOnceAndLevelsWithinATenthOfASecond) {
    SteeringScene run(Touch({.rank = 10}));
    HoldFor(run, run.Left(), 2 * kRampTicks);
    ASSERT_NEAR(run.Roll(), 20.0f, 1e-3f);

    run.Lift();
    const float x = run.RigX();
    run.Tick();
    EXPECT_FLOAT_EQ(run.RigX(), x) << "no slide once the finger lifts";
    // The earlier tick was time 0 of the levelling, so five more steps of 0.02 s reach 0.1 s.
    run.Tick(5);  // the tick 0.1 s after the first without a finger
    EXPECT_NEAR(run.Roll(), 0.0f, 1e-5f);
    run.Tick(10);
    EXPECT_FLOAT_EQ(run.RigX(), x);
    // Compared without tolerance: once the levelling is over, the rotation must be the identity
    // itself, not a rest of rounding. The first argument of glm::quat is w.
    EXPECT_EQ(run.Player().GetTransform().Rotation(), glm::quat(1, 0, 0, 0)) << "exactly level";
}

TEST(TouchSteeringTest, APressAfterAReleaseEasesInAgain) {
    SteeringScene run(Touch({.rank = 10}));
    HoldFor(run, run.Left(), 2 * kRampTicks);
    run.Lift();
    // Ten ticks are 0.2 s, longer than the levelling takes, so the new press starts from a level
    // aircraft.
    run.Tick(10);
    std::vector<float> moves = HoldFor(run, run.Left(), 2);
    EXPECT_FLOAT_EQ(moves[0], 0.0f);
    EXPECT_LT(moves[1], 0.0f);
}

// A finger on a button is the button's: the steering neither moves nor lets its ease run on.
class TouchOnButtonTest : public testing::TestWithParam<glm::vec2 (SteeringScene::*)() const> {};

TEST_P(TouchOnButtonTest, NeitherSteersNorAdvancesTheEase) {
    SteeringScene interrupted(Touch({.rank = 10}));
    HoldFor(interrupted, interrupted.Left(), 5);
    const float roll = interrupted.Roll();
    const float x = interrupted.RigX();
    // The parameter is a pointer to a member function, and the extra parentheses are needed
    // because a call binds tighter than .* does.
    HoldFor(interrupted, (interrupted.*GetParam())(), 10);
    EXPECT_FLOAT_EQ(interrupted.Roll(), roll) << "the aircraft keeps its bank";
    EXPECT_FLOAT_EQ(interrupted.RigX(), x);
    // Five ticks before the button and one after make six of steering. If the ten ticks on the
    // button had advanced the ease, this run would be ahead of the uninterrupted one below.
    HoldFor(interrupted, interrupted.Left(), 1);

    SteeringScene straight(Touch({.rank = 10}));
    HoldFor(straight, straight.Left(), 6);
    EXPECT_FLOAT_EQ(interrupted.Roll(), straight.Roll());
    EXPECT_FLOAT_EQ(interrupted.RigX(), straight.RigX());
}

// The icon is a child of the button, so a finger that hits the child must count as being on the
// button too.
INSTANTIATE_TEST_SUITE_P(Buttons, TouchOnButtonTest,
                         testing::Values(&SteeringScene::OnBoost, &SteeringScene::OnBoostIcon));

TEST(TouchSteeringTest, AFingerOnAPlainImageSteers) {
    SteeringScene run(Touch());
    // The point lies at x 150, in the left half, so the rig has to slide towards negative x and
    // the roll has to be positive.
    HoldFor(run, run.OnSpeedometer(), 5);
    EXPECT_LT(run.RigX(), 0.0f);
    EXPECT_GT(run.Roll(), 0.0f);
}

struct Column {
    int width;
    float x;
    int side;  // -1 left, 0 nothing, 1 right
};

class TouchColumnTest : public testing::TestWithParam<Column> {};

TEST_P(TouchColumnTest, TheMiddleColumnDoesNothing) {
    const Column& c = GetParam();
    SteeringScene run(Touch({.screen = {c.width, 1920}}));
    // More than one tick is needed, because the first has no power and would look like the idle
    // column.
    HoldFor(run, {c.x, 1000.0f}, 5);
    // Subtracting the two comparisons gives 1, 0 or -1, in the same form as the expected side.
    const auto sign = [](float v) { return (v > 0.0f) - (v < 0.0f); };
    EXPECT_EQ(sign(run.RigX()), c.side);
    EXPECT_EQ(sign(run.Roll()), -c.side);
}

// Only x 540 is idle on both widths, as half of 1081 rounds down to 540. The exact middle of the
// odd width, 540.5, already steers right, and 539.5 steers left.
INSTANTIATE_TEST_SUITE_P(Widths, TouchColumnTest,
                         testing::Values(Column{1080, 540.0f, 0}, Column{1080, 539.0f, -1},
                                         Column{1080, 541.0f, 1}, Column{1081, 540.0f, 0},
                                         Column{1081, 539.5f, -1}, Column{1081, 540.5f, 1},
                                         Column{1081, 541.0f, 1}));

struct Follow {
    GameMode mode;
    float fullLeft;  // the enemy's steering value at a full left press
};

class TouchEnemyValueTest : public testing::TestWithParam<Follow> {};

TEST_P(TouchEnemyValueTest, EasesWithThePressOnlyInRunsWithAnEnemy) {
    const Follow& f = GetParam();
    SteeringScene run(Touch({.mode = f.mode}));
    auto& touch = *run.Player().GetComponent<game::TouchController>();
    HoldFor(run, run.Left(), 8);
    // The eighth tick is 7 of the 15 steps into the ease, so a full value of -1 stands at about
    // -0.467. In modes without an enemy the expected product is simply 0.
    EXPECT_NEAR(touch.DirectionEnemy(), f.fullLeft * 7.0f / 15.0f, 1e-5f);
    HoldFor(run, run.Left(), kRampTicks);
    EXPECT_FLOAT_EQ(touch.DirectionEnemy(), f.fullLeft);
    run.Lift();
    // Six ticks, because the first one without a finger is time 0 of the return.
    run.Tick(6);
    EXPECT_NEAR(touch.DirectionEnemy(), 0.0f, 1e-5f) << "0.1 s after the release";
    run.Tick(5);
    // Once the return is over the value must be exactly 0, with no rounding left as was allowed
    // just before.
    EXPECT_EQ(touch.DirectionEnemy(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Modes, TouchEnemyValueTest,
                         testing::Values(Follow{GameMode::Unlimited, -1.0f},
                                         Follow{GameMode::TestFlight, -1.0f},
                                         Follow{GameMode::Distance, 0.0f},
                                         Follow{GameMode::Timer, 0.0f}));

}  // namespace
