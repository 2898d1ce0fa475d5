/*
 * Checks that a physics step makes no heap allocation once it has warmed up. A small track is
 * built in a test scene, and the physics world is then driven directly, with the objects moved
 * before each step. The movement repeats every sweep, so the first sweeps bring the storage to its
 * working size and the later ones are measured against the allocation counter. Trigger counts at
 * the end show that the steps had pairs to handle.
 */
#include <gtest/gtest.h>

#include "tests/support/AllocationCounter.h"

#include <cstdlib>
#include <new>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::Object;

// Only counts the hooks; a log of strings would itself allocate during the measured steps.
class Counter : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    std::string_view ClassName() const override { return "Counter"; }
    void TriggerEnter(engine::Collider&) override { ++enters; }
    void TriggerStay(engine::Collider&) override { ++stays; }
    long enters = 0;
    long stays = 0;
};

constexpr int kPeriod = 50;  // steps of one sweep of the aircraft across the track

// A run in miniature: an aircraft sweeping sideways through a row of obstacles, an enemy
// and a missile crossing pickups, and a long track of scenery beyond.
struct Track {
    // Plain pointers to objects created through the scene, kept so that Move can place them; they
    // are not owned here.
    Object* player = nullptr;
    Object* enemy = nullptr;
    Object* missile = nullptr;

    explicit Track(engine::Scene& s) {
        // The body sits on the rig while Move shifts the child, so the collider moves relative to
        // the body that it belongs to.
        Object& rig = s.CreateObject("Rig");
        rig.AddComponent<engine::Body>();
        player = &s.CreateObject("Player", &rig);
        auto& hull = player->AddComponent<engine::CapsuleCollider>();
        hull.isTrigger = true;
        hull.direction = engine::CapsuleCollider::Axis::Z;
        player->AddComponent<Counter>();

        enemy = &s.CreateObject("Enemy");
        enemy->AddComponent<engine::Body>();
        enemy->AddComponent<engine::CapsuleCollider>().isTrigger = true;
        missile = &s.CreateObject("Missile");
        missile->AddComponent<engine::Body>();
        missile->AddComponent<engine::SphereCollider>().isTrigger = true;

        // Walls stand at x = -5, -3, -1, 1, 3 and 5, each turned 30 degrees further than the one
        // before.
        for (int i = 0; i < 6; ++i) {
            Object& wall = s.CreateObject("Wall");
            wall.GetTransform().SetLocalPosition({-5.0f + 2.0f * i, 0, 0});
            wall.GetTransform().SetLocalEulerAngles({0, 30.0f * i, 0});
            wall.AddComponent<engine::BoxCollider>();
            wall.AddComponent<Counter>();
        }
        for (int i = 0; i < 200; ++i) {
            Object& far = s.CreateObject("Scenery");
            far.GetTransform().SetLocalPosition({(i % 7) - 3.0f, 0, 10.0f + 2.0f * i});
            far.AddComponent<engine::BoxCollider>().SetSize({1, 3, 1});
        }
        // The pickups lie from z = 0 to 28.5 on the missile's path. They are triggers without a
        // body, so the missile supplies the body for their pairs.
        for (int i = 0; i < 20; ++i) {
            Object& pickup = s.CreateObject("Pickup");
            pickup.GetTransform().SetLocalPosition({0, 3, 1.5f * i});
            auto& zone = pickup.AddComponent<engine::SphereCollider>();
            zone.isTrigger = true;
            zone.SetRadius(0.6f);
        }
    }

    void Move(int step) {
        // Runs from 0 to 0.98 and then wraps. Step 25 gives 0.5, with the aircraft at x = 0 and
        // the missile at z = 15; step 50 is back at the start, which begins a new round of
        // entries.
        const float f = static_cast<float>(step % kPeriod) / kPeriod;
        player->GetTransform().SetLocalPosition({-7.0f + 14.0f * f, 0, 0});
        enemy->GetTransform().SetLocalPosition({7.0f - 14.0f * f, 0, 0.5f});
        missile->GetTransform().SetLocalPosition({0, 3, 30.0f * f});
    }
};

TEST(PhysicsAllocation, AStepAllocatesNothingOnceWarm) {
    testing_support::TestEngine test([](engine::Scene&) {});
    test.Frame(0.0f);
    engine::Scene& scene = test.Scene();
    Track track(scene);
    engine::PhysicsWorld physics;
    int step = 0;
    // Two full sweeps go through every position of the cycle before counting starts.
    for (; step < 2 * kPeriod; ++step) {
        track.Move(step);
        physics.AfterPhysicsTicks(scene);
    }
    const long before = testing_support::Allocations();
    for (; step < 5 * kPeriod; ++step) {
        track.Move(step);
        physics.AfterPhysicsTicks(scene);
    }
    // Taken before the expectations, so that nothing they allocate is counted.
    const long allocations = testing_support::Allocations() - before;

    EXPECT_EQ(allocations, 0);
    // The steps did meet things: steps without pairs would prove nothing.
    const auto* counter = track.player->GetComponent<Counter>();
    // The counts include the warm-up, hence five sweeps of six walls.
    EXPECT_GE(counter->enters, 5 * 6);  // each sweep meets every wall
    EXPECT_GT(counter->stays, counter->enters);
}

}  // namespace
