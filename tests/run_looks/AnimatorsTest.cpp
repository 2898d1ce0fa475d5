// The small animators: a spinning propeller, a turning highlight ring, a ground texture
// scrolling on its own, and explosion sounds dropped while sound effects are off.
#include <cmath>
#include <memory>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"
#include "game/run/AnimatedEnvironment.h"
#include "game/run/DeleteExplosionSound.h"
#include "game/run/HoverRotation.h"
#include "game/run/Propeller.h"
#include "game/state/Keys.h"
#include "tests/run_looks/Angles.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::Object;
using engine::Transform;
using run_looks::Signed;
using testing_support::TestEngine;

// How far, in degrees, an object turned about its own z axis between two orientations
// less than half a turn apart.
float TurnAboutOwnZ(const glm::quat& from, const glm::quat& to) {
    // The inverse on the left leaves the turn as seen in the object's own frame, so a turn about
    // its own z axis shows up in z alone, however the object is tilted in the world. Any x or y
    // part fails the caller's test.
    const glm::vec3 turn = Transform::ToEuler(glm::inverse(from) * to);
    EXPECT_NEAR(Signed(turn.x), 0.0f, 1e-2f);
    EXPECT_NEAR(Signed(turn.y), 0.0f, 1e-2f);
    // The sign is kept: a turn of 350 degrees reads as -10, so callers must measure in steps
    // shorter than half a turn.
    return Signed(turn.z);
}

// The parameter is the frame rate, in frames per second.
class PropellerTest : public testing::TestWithParam<int> {};

TEST_P(PropellerTest, TurnsTwiceASecondAboutItsOwnAxisWhateverTheFrameRate) {
    const int framesPerSecond = GetParam();
    const float dt = 1.0f / static_cast<float>(framesPerSecond);
    TestEngine t([](engine::Scene& s) {
        Object& blade = s.CreateObject("Propeller");
        // Tilted, so that its own z axis is not the world's.
        blade.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
        // 720 degrees a second is 30 degrees a frame at 24 frames per second and 5 at 144, well
        // inside the half turn that TurnAboutOwnZ can tell apart.
        blade.AddComponent<game::Propeller>().m_zSpeed = 720.0f;
    });
    // One frame runs before anything is read, so the measured second starts from a blade already
    // in motion.
    t.Frame(dt);
    Transform& blade = t.Scene().Find("Propeller")->GetTransform();
    const glm::vec3 axis = blade.Forward();
    float turned = 0.0f;
    // As many frames as the rate make one second. The turn is summed frame by frame because two
    // full turns end where they began: comparing only the first and last orientation would read 0.
    for (int frame = 0; frame < framesPerSecond; ++frame) {
        const glm::quat before = blade.Rotation();
        t.Frame(dt);
        turned += TurnAboutOwnZ(before, blade.Rotation());
    }
    EXPECT_NEAR(turned, 720.0f, 0.05f);
    EXPECT_NEAR(glm::length(blade.Forward() - axis), 0.0f, 1e-4f) << "the axis stays put";
}

INSTANTIATE_TEST_SUITE_P(FrameRates, PropellerTest, testing::Values(24, 30, 60, 144));

TEST(PropellerTest, TurnsAboutEachOwnAxisAtItsSpeed) {
    TestEngine t([](engine::Scene& s) {
        auto& propeller = s.CreateObject("Propeller").AddComponent<game::Propeller>();
        propeller.m_xSpeed = 40.0f;
        propeller.m_ySpeed = -20.0f;
    });
    t.Frame(0.25f);
    const glm::vec3 angles = t.Scene().Find("Propeller")->GetTransform().LocalEulerAngles();
    EXPECT_NEAR(Signed(angles.x), 10.0f, 1e-3f);
    EXPECT_NEAR(Signed(angles.y), -5.0f, 1e-3f);
    EXPECT_NEAR(Signed(angles.z), 0.0f, 1e-3f);
}

// The parameter is the frame time in seconds.
class HoverRotationTest : public testing::TestWithParam<float> {};

TEST_P(HoverRotationTest, TurnsTheRingAHundredDegreesASecondOnThePhysicsStep) {
    const float frameTime = GetParam();
    TestEngine t([](engine::Scene& s) {
        Object& canvas = s.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        Object& ring = s.CreateObject("Ring", &canvas);
        ring.AddComponent<engine::UiRect>();
        ring.AddComponent<game::HoverRotation>();
    });
    // The starting orientation is taken after the first frame, so only the frames counted below
    // contribute to the turn.
    t.Frame(frameTime);
    Transform& ring = t.Scene().Find("Ring")->GetTransform();
    const glm::quat start = ring.Rotation();
    // 0.6 s of physics steps, whatever the frames that carry them.
    const int frames = static_cast<int>(std::lround(0.6f / frameTime));
    // 0.6 s is 30 frames of 0.02 s, 60 of 0.01 s or 15 of 0.04 s. The count is rounded because a
    // float quotient just under 30 would otherwise lose a frame.
    t.Frames(frames, frameTime);
    // 100 degrees a second for 0.6 s is 60 degrees, under half a turn, so one measurement from
    // start to end is enough.
    EXPECT_NEAR(TurnAboutOwnZ(start, ring.Rotation()), 60.0f, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, HoverRotationTest, testing::Values(0.02f, 0.01f, 0.04f));

TEST(AnimatedEnvironmentTest, ScrollsTheGroundWithTheRunningTime) {
    // The test and the component share this material, which lets the test read the offset that the
    // component writes.
    auto ground = std::make_shared<engine::Material>();
    TestEngine t([&](engine::Scene& s) {
        s.CreateObject("Water").AddComponent<game::AnimatedEnvironment>().m_ground = ground;
    });
    // Uneven frame lengths show that the offset follows elapsed time and not the number of frames.
    for (float dt : {0.5f, 0.25f, 1.0f}) {
        t.Frame(dt);
        EXPECT_FLOAT_EQ(ground->mainTextureOffset.x, 0.0f);
        EXPECT_NEAR(ground->mainTextureOffset.y, -0.2f * t.Engine().GetTime().RunningTime(), 1e-6f);
    }
    // The loop compares with the engine's own clock; this fixed value checks the clock too: 0.5 +
    // 0.25 + 1.0 = 1.75 s, times -0.2.
    EXPECT_NEAR(ground->mainTextureOffset.y, -0.35f, 1e-6f);
}

// The stored sound effects switch, and whether the explosion's sound child should still be there a
// frame after it appears.
struct Sounds {
    int allGameSounds;
    bool kept;
};

class DeleteExplosionSoundTest : public testing::TestWithParam<Sounds> {};

TEST_P(DeleteExplosionSoundTest, AnExplosionLosesItsSoundWhileSoundEffectsAreOff) {
    // Declared before the engine, which is given its address, so that it is destroyed after the
    // engine.
    engine::MemoryStore store;
    store.SetInt(game::keys::AllGameSounds, GetParam().allGameSounds);
    TestEngine t([](engine::Scene& s) { s.CreateObject("Track"); },
                 engine::EngineServices{.store = &store});
    t.Frame();
    // An explosion effect spawned during the run.
    Object& explosion = t.Scene().Instantiate([](engine::Scene& s, Object* parent) -> Object& {
        Object& root = s.CreateObject("Explosion", parent);
        // The component sits on the child, so what it removes is the sound and not the explosion
        // around it.
        s.CreateObject("Sound", &root).AddComponent<game::DeleteExplosionSound>();
        return root;
    });
    // The removal is looked for only after a frame has run with the new explosion in the scene.
    t.Frame();
    EXPECT_EQ(explosion.FindChild("Sound") != nullptr, GetParam().kept);
    EXPECT_NE(t.Scene().Find("Explosion"), nullptr) << "the effect itself stays";
}

INSTANTIATE_TEST_SUITE_P(Switch, DeleteExplosionSoundTest,
                         testing::Values(Sounds{0, false}, Sounds{1, true}));

}  // namespace
