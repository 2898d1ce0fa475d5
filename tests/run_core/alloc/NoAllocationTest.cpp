#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "tests/run_core/RunWorld.h"

namespace {
long g_allocations = 0;

// Out of line, so the compiler does not mistake inlined deletes for mismatched frees.
[[gnu::noinline]] void Release(void* p) {
    std::free(p);
}
}  // namespace

// Every allocation of the program goes through here. The array and no-throw forms are
// replaced too, so that a sanitizer's own versions never free what these allocated.
void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++g_allocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* p) noexcept {
    Release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    Release(p);
}
void operator delete[](void* p) noexcept {
    Release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    Release(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    Release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    Release(p);
}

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
    run_test::SceneSpec spec;
    spec.distanceLabel = flight.label;
    spec.pickups = {"BonusScore", "BonusTime", "BonusBoost", "MalusBrake"};
    w.Build(spec);
    // No record of sounds: it would allocate on the test's behalf.
    w.audio.SetPlayListener(nullptr);
    Fly(w, 1500);  // warm: every pool and list at its size, over several rings
    const long before = g_allocations;
    Fly(w, 1500);
    const long during = g_allocations - before;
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
