// An explosion plays once each time it is switched on: fire that flares and dies, smoke that
// climbs and thins, then nothing left in front of what lies behind.
#include <gtest/gtest.h>

#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "game/run/ExplosionBurst.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::Object;
using game::ExplosionBurst;
using testing_support::TestEngine;

struct Burst {
    TestEngine t{[](engine::Scene& s) {
        Object& burst = s.CreateObject("Explosion");
        auto& play = burst.AddComponent<ExplosionBurst>();
        play.m_fire = s.CreateObject("Fire", &burst);
        play.m_smoke = s.CreateObject("Smoke", &burst);
    }};
    // Found through the explosion, which stays on while its parts go out.
    Object& Of(const char* name) {
        Object& explosion = *t.Scene().Roots().front();
        return std::string_view(name) == "Explosion" ? explosion : *explosion.FindChild(name);
    }
    float Scale(const char* name) { return Of(name).GetTransform().LocalScale().x; }
};

constexpr float kFrame = 0.05f;

TEST(ExplosionBurst, TheFireFlaresThenGoesOutAndTheSmokeClimbsThenThins) {
    Burst b;
    b.t.Frame(kFrame);  // its first frame: the start
    EXPECT_TRUE(b.Of("Fire").ActiveSelf());
    EXPECT_TRUE(b.Of("Smoke").ActiveSelf());
    const float first = b.Scale("Fire");
    b.t.Frames(6, kFrame);  // 0.3 s: the fire's largest
    EXPECT_GT(b.Scale("Fire"), first);
    const float peak = b.Scale("Fire");
    b.t.Frames(6, kFrame);  // 0.6 s
    EXPECT_LT(b.Scale("Fire"), peak);
    const float risen = b.Of("Smoke").GetTransform().LocalPosition().y;
    EXPECT_GT(risen, 0.0f);
    b.t.Frames(7, kFrame);  // 0.95 s: the fire is out, the smoke still climbs
    EXPECT_FALSE(b.Of("Fire").ActiveSelf());
    EXPECT_TRUE(b.Of("Smoke").ActiveSelf());
    EXPECT_GT(b.Of("Smoke").GetTransform().LocalPosition().y, risen);
    b.t.Frames(12, kFrame);  // 1.55 s: nothing is left
    EXPECT_FALSE(b.Of("Smoke").ActiveSelf());
}

TEST(ExplosionBurst, SwitchedOffAndOnAgainItPlaysFromTheStart) {
    Burst b;
    b.t.Frames(40, kFrame);
    ASSERT_FALSE(b.Of("Fire").ActiveSelf());
    b.Of("Explosion").SetActive(false);
    b.t.Frames(3, kFrame);
    b.Of("Explosion").SetActive(true);
    b.t.Frame(kFrame);
    EXPECT_TRUE(b.Of("Fire").ActiveSelf());
    EXPECT_TRUE(b.Of("Smoke").ActiveSelf());
    EXPECT_NEAR(b.Of("Smoke").GetTransform().LocalPosition().y, 0.0f, 1e-6f);
}

}  // namespace
