// Steering with the on-screen joystick: the roll and the slide follow the stick, the hint
// shows while nothing holds it.
#include <gtest/gtest.h>

#include "tests/run_looks/SteeringScene.h"

namespace {

using run_looks::Flight;
using run_looks::SteeringScene;

// The default screen is 1080 by 1920 and the zone covers its lower half, so a height of 400 is
// well below the edge at 960.
constexpr glm::vec2 kLanding{540.0f, 400.0f};  // inside the joystick's zone, on nothing else
constexpr float kRadius = engine::Joystick::kDefaultRadius;

Flight Joystick(Flight flight = {}) {
    flight.controllerMode = 1;
    return flight;
}

// A finger lands on the joystick, then moves sideways to a deflection.
void Deflect(SteeringScene& run, float deflection) {
    // The landing needs a frame of its own, so that the stick has a start point to measure the
    // move from. The move is only set here; the caller's next tick is the first to see it.
    run.Hold(kLanding, engine::TouchPhase::Began);
    run.Tick();
    run.Hold(kLanding + glm::vec2(deflection * kRadius, 0.0f), engine::TouchPhase::Moved);
}

// Two switches can hide the hint, its object (or a parent) being inactive or its image being
// disabled, so both must be on.
bool HintShown(SteeringScene& run) {
    engine::Object& hint = *run.Find("JoystickHint");
    return hint.ActiveInHierarchy() && hint.GetComponent<engine::Image>()->Enabled();
}

TEST(JoystickSteeringTest, StartShowsTheJoystickAndItsHint) {
    SteeringScene run(Joystick());
    EXPECT_TRUE(run.Find("Joystick")->ActiveSelf());
    EXPECT_TRUE(HintShown(run));
}

struct Stick {
    int rank;
    float deflection;
    float roll;            // degrees
    float unitsPerSecond;  // at power 9 and speed 50
};

class JoystickStickTest : public testing::TestWithParam<Stick> {};

TEST_P(JoystickStickTest, RollAndSlideFollowTheStickWithoutEasing) {
    const Stick& s = GetParam();
    SteeringScene run(Joystick({.rank = s.rank}));
    Deflect(run, s.deflection);
    // One tick must bring the full roll. Steering by touch would still be at the start of its ease
    // here.
    run.Tick();
    EXPECT_NEAR(run.Roll(), s.roll, 0.005f) << "on the first tick of the deflection";
    EXPECT_FALSE(HintShown(run));
    const float start = run.RigX();
    run.Tick(50);
    EXPECT_NEAR(run.RigX() - start, s.unitsPerSecond, 1e-3f);
}

// A full bank is 20 * (rank + 1) / 11 degrees with a fleet of 11, so rank 0 gives 1.82. The last
// row rests a finger without deflection: nothing steers, yet the hint must stay hidden.
INSTANTIATE_TEST_SUITE_P(Deflections, JoystickStickTest,
                         testing::Values(Stick{0, 1.0f, -1.82f, 9.0f},
                                         Stick{10, 1.0f, -20.0f, 9.0f},
                                         Stick{10, -0.5f, 10.0f, -4.5f},
                                         Stick{10, 0.0f, 0.0f, 0.0f}));

TEST(JoystickSteeringTest, ReleasingLevelsAtOnceAndShowsTheHintAgain) {
    SteeringScene run(Joystick({.rank = 10}));
    Deflect(run, 1.0f);
    run.Tick(5);
    ASSERT_FALSE(HintShown(run));
    run.Lift();
    // Read after the lift but before the next tick, so that a slide left over in the release tick
    // would show.
    const float x = run.RigX();
    run.Tick();
    EXPECT_NEAR(run.Roll(), 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(run.RigX(), x);
    EXPECT_TRUE(HintShown(run));
}

TEST(JoystickSteeringTest, SlidesFasterTheFasterTheRun) {
    SteeringScene run(Joystick({.speed = 100.0f}));
    Deflect(run, 1.0f);
    run.Tick();
    const float start = run.RigX();
    run.Tick(50);
    // The slide grows in proportion to the run's speed: 9 units a second at speed 50 become 18 at
    // 100.
    EXPECT_NEAR(run.RigX() - start, 18.0f, 1e-3f);
}

}  // namespace
