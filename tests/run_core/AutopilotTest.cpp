#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunWorld.h"
#include "engine/physics/SphereCollider.h"
#include "game/run/Autopilot.h"

using game::Player;
using run_test::kStep;
using run_test::RunWorld;
using run_test::WorldSetup;

namespace {

// A pickup lies as the track's layouts lay one: a trigger sphere of radius 1.6 at height 2.
struct PickupAt {
    const char* tag;
    float x, z;
    float y = 2.0f;
};

// A wall standing on the ground, from xMin to xMax and zMin to zMax.
struct WallAt {
    float xMin, xMax, zMin, zMax;
};

struct Course {
    int mode;  // the run's GameMode
    PickupAt pickup;
    std::vector<WallAt> walls;
};

// Flies `course` with the autopilot steering by touch (the default method) for 3.5 s: the
// course comes towards the aircraft at the run's speed, as the track does. Returns whether
// the pickup sounded, that is, whether the aircraft flew through it.
bool FliesThroughThePickup(RunWorld& w, const Course& course) {
    w.store.SetInt("GameMode", course.mode);
    w.store.SetFloat("ReactivityCur", 6.0f);
    w.store.SetInt("ControllerMode", 0);
    WorldSetup setup = run_test::DisplayOnly();
    setup.touchSteering = true;
    w.Build(setup);
    // The run scene's aircraft collider, which decides what it takes and what it hits.
    w.playerObject->GetComponent<engine::BoxCollider>()->SetSize({3.2f, 1.2f, 3.0f});

    engine::Object& ahead = w.Scene().CreateObject("Ahead");
    engine::Object& pickup = w.Scene().CreateObject(course.pickup.tag, &ahead);
    pickup.SetTag(course.pickup.tag);
    pickup.GetTransform().SetPosition({course.pickup.x, course.pickup.y, course.pickup.z});
    auto& sphere = pickup.AddComponent<engine::SphereCollider>();
    sphere.isTrigger = true;
    sphere.SetRadius(1.6f);
    for (const WallAt& wall : course.walls) {
        engine::Object& o = w.Scene().CreateObject("Wall", &ahead);
        o.SetTag("Environment");
        o.GetTransform().SetPosition(
            {(wall.xMin + wall.xMax) / 2, 3.0f, (wall.zMin + wall.zMax) / 2});
        o.GetTransform().SetLocalScale({wall.xMax - wall.xMin, 6.0f, wall.zMax - wall.zMin});
        o.AddComponent<engine::BoxCollider>();
    }

    game::Autopilot pilot;
    for (int i = 0; i < static_cast<int>(3.5f / kStep); ++i) {
        pilot.BeforeFrame(w.Engine());
        ahead.GetTransform().Translate({0.0f, 0.0f, -Player::Speed() * kStep});
        w.Frame();
    }
    const std::string sound = std::string(course.pickup.tag) + "@";
    for (const std::string& played : w.played) {
        if (played.rfind(sound, 0) == 0) return true;
    }
    return false;
}

// The aircraft starts at x 0, z 6, with the pickup in view; straight ahead it would miss a pickup
// at x 4.5 and fly through one at x 0. What a pickup is worth follows what it does in the run's
// mode.
TEST(Autopilot, TakesWhatHelpsTheRunAndAvoidsWhatHurtsIt) {
    struct Case {
        const char* what;
        Course course;
        bool taken;
    };
    const Case cases[] = {
        {"points in an Unlimited run", {0, {"BonusScore", 4.5f, 110.0f}, {}}, true},
        {"a green clock gives a Distance run time", {1, {"BonusTime", -4.5f, 110.0f}, {}}, true},
        {"a green clock shortens a Timer run", {2, {"BonusTime", 4.5f, 110.0f}, {}}, true},
        {"a boost brings a Distance run's end closer", {1, {"BonusBoost", 4.5f, 110.0f}, {}}, true},
        {"a brake costs an Unlimited run points", {0, {"MalusBrake", 0.0f, 110.0f}, {}}, false},
        {"a red clock takes a Distance run's time", {1, {"MalusTime", 0.0f, 110.0f}, {}}, false},
        {"a red clock lengthens a Timer run", {2, {"MalusTime", 0.0f, 110.0f}, {}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunWorld w;
        EXPECT_EQ(FliesThroughThePickup(w, c.course), c.taken);
        EXPECT_FALSE(Player::Dead());
    }
}

// A pickup is never worth a crash: a path through it that cannot clear a wall is not flown.
TEST(Autopilot, LeavesAGoodPickupWhosePathRisksAWall) {
    struct Case {
        const char* what;
        std::vector<WallAt> walls;
    };
    const Case cases[] = {
        {"a wall begins just past the pickup, in its lane", {{3.0f, 15.0f, 112.0f, 152.0f}}},
        {"the pickup lies just past a wall's end, in its lane", {{3.0f, 15.0f, 60.0f, 108.0f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunWorld w;
        EXPECT_FALSE(FliesThroughThePickup(w, {0, {"BonusScore", 4.5f, 110.0f}, c.walls}));
        EXPECT_FALSE(Player::Dead());
    }
}

// The layouts waiting for their turn lie far below the track, pickups and all: the pilot
// flies on as if they were not there.
TEST(Autopilot, PaysNoHeedToPickupsBelowTheTrack) {
    RunWorld w;
    EXPECT_FALSE(FliesThroughThePickup(w, {0, {"BonusScore", 4.5f, 110.0f, -1000.0f}, {}}));
    EXPECT_EQ(w.rig->GetTransform().Position().x, 0.0f);
}

}  // namespace
