#include <gtest/gtest.h>

#include "tests/support/AllocationCounter.h"

#include <cstdlib>
#include <new>

#include "tests/run_core/RunWorld.h"

namespace {

using game::Player;
using run_test::RunWorld;

// A run in flight: blocks wrapping with fresh layouts, every kind of pickup but the time
// penalty flown through (messages, sounds, speed changes, chrono changes), the speedometer,
// chrono and score on display, and the distance label in a Distance scene.
struct Flight {
    int mode;
    bool label;
};

// Frames at a steady speed, so that the pickups and wraps come at a steady rate and the
// number of messages and speed changes running at once stops growing once warm.
void Fly(RunWorld& w, int frames) {
    for (int i = 0; i < frames; ++i) {
        Player::SetSpeed(60.0f);
        w.Frame();
    }
}

long AllocationsWhileFlying(const Flight& flight) {
    RunWorld w;
    w.store.SetInt("GameMode", flight.mode);
    w.store.SetInt("DistanceToDo", 1000000);
    w.store.SetInt("SetChrono", 100000);
    run_test::WorldSetup layout;
    layout.distanceLabel = flight.label;
    layout.pickups = {"BonusScore", "BonusTime", "BonusBoost", "MalusBrake"};
    w.Build(layout);
    // No record of sounds: it would allocate on the test's behalf.
    w.audio.SetPlayListener(nullptr);
    Fly(w, 1500);  // warm: every pool and list at its size, over several rings
    const long before = testing_support::Allocations();
    Fly(w, 1500);
    const long during = testing_support::Allocations() - before;
    EXPECT_FALSE(Player::Dead());
    // Only the score pickup scores in every one of these modes.
    EXPECT_GE(game::Score::m_score, 500) << "no pickup was flown through";
    return during;
}

TEST(RunAllocation, AFrameOfARunAllocatesNothingOnceWarm) {
    const Flight flights[] = {{0, false}, {1, true}, {2, false}};
    for (const Flight& flight : flights) {
        EXPECT_EQ(AllocationsWhileFlying(flight), 0) << "mode " << flight.mode;
    }
}

}  // namespace
