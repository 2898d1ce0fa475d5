// Steering and the scenery's animation run every tick of a run: once warm they allocate
// nothing. Its own program, since it replaces the global operator new to count.
#include <cmath>
#include <cstdlib>
#include <new>

#include <gtest/gtest.h>

#include "tests/support/AllocationCounter.h"

#include "game/state/Keys.h"
#include "tests/run_looks/LooksScene.h"
#include "tests/run_looks/SteeringScene.h"

namespace {

using run_looks::Flight;
using run_looks::SteeringScene;

// Ticks with a finger, the stick or the tilt as set; returns how far the rig slid.
float Ticks(SteeringScene& run, int n) {
    float travelled = 0.0f;
    for (int i = 0; i < n; ++i) {
        const float x = run.RigX();
        run.Tick();
        travelled += std::abs(run.RigX() - x);
    }
    return travelled;
}

// A stretch of play with every kind of input the controllers read.
float Play(SteeringScene& run) {
    float travelled = 0.0f;
    run.Hold(run.Left());
    travelled += Ticks(run, 20);
    run.Hold(run.OnBoost());
    travelled += Ticks(run, 5);
    run.Hold(run.Right());
    travelled += Ticks(run, 10);
    run.Hold({540.0f, 400.0f}, engine::TouchPhase::Began);  // the joystick, where there is one
    travelled += Ticks(run, 1);
    run.Hold({600.0f, 400.0f}, engine::TouchPhase::Moved);
    travelled += Ticks(run, 10);
    run.Lift();
    travelled += Ticks(run, 10);
    for (float g : {0.3f, 0.8f, -0.2f}) {
        run.Input().gravity = {g, -0.9f, 0.0f};
        travelled += Ticks(run, 5);
    }
    return travelled;
}

class SteeringAllocationTest : public testing::TestWithParam<int> {};

TEST_P(SteeringAllocationTest, ATickAllocatesNothingOnceWarm) {
    SteeringScene run(Flight{.controllerMode = GetParam(), .rank = 10});
    Play(run);
    const long before = testing_support::Allocations();
    const float travelled = Play(run);
    EXPECT_EQ(testing_support::Allocations() - before, 0);
    EXPECT_GT(travelled, 0.5f) << "the play did steer";
}

INSTANTIATE_TEST_SUITE_P(Controllers, SteeringAllocationTest, testing::Values(0, 1, 2));

TEST(SceneryAllocationTest, TheGlowAndScrollAllocateNothingOnceWarm) {
    run_looks::LooksScene looks;
    looks.Store().SetInt(game::keys::EnvironmentStyle, 2);
    looks.Load();
    looks.Frames(10, 1.0f / 60.0f);
    const long before = testing_support::Allocations();
    looks.Frames(100, 1.0f / 60.0f);
    EXPECT_EQ(testing_support::Allocations() - before, 0);
}

}  // namespace
