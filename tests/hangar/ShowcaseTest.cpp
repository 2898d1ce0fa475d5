/*
 * Checks that the showcase displays its aircraft one at a time, each in four schemes, and turns
 * its stand, both by elapsed time and not by the number of frames. Showcase builds a small scene
 * of hidden aircraft with a material each and one flat list of textures; the tests then run frames
 * of fixed length and look at what is active and worn. The first frame has to run before the stand
 * is read, and TextureNum() stays one ahead of the texture on show.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "game/menu/AricraftsPictures.h"
#include "tests/support/TestEngine.h"

namespace {

constexpr int kPlanes = 11;

// A stand of eleven aircraft with four schemes each, as the showcase scene lays it out.
struct Showcase {
    // Filled in by the lambda below when the scene is built. The lambda captures `this`, so a
    // Showcase has to stay where it was made.
    game::AricraftsPictures* pictures = nullptr;
    testing_support::TestEngine t{[this](engine::Scene& scene) {
        engine::Object& stand = scene.CreateObject("Stand");
        pictures = &stand.AddComponent<game::AricraftsPictures>();
        for (int n = 0; n < kPlanes; ++n) {
            engine::Object& plane = scene.CreateObject("Plane" + std::to_string(n), &stand);
            // Hidden at first, so an aircraft seen later was switched on by the component.
            plane.SetActive(false);
            pictures->m_planes.emplace_back(plane);
            pictures->materials.push_back(std::make_shared<engine::Material>());
            for (int m = 0; m < 4; ++m) {
                // Scheme m of aircraft n lands at index 4 * n + m, so "Textures/10/3" is number
                // 43, the last.
                pictures->m_textures.push_back(std::make_shared<engine::Texture>(
                    engine::Texture{"Textures/" + std::to_string(n) + "/" + std::to_string(m)}));
            }
        }
    }};

    // The aircraft shown, or -1 unless exactly one is.
    int Shown() const {
        int shown = -1, count = 0;
        for (int n = 0; n < kPlanes; ++n) {
            if (pictures->m_planes[static_cast<size_t>(n)]->ActiveSelf()) {
                shown = n;
                ++count;
            }
        }
        return count == 1 ? shown : -1;
    }
    std::string Worn(int n) const {
        const auto& texture = pictures->materials[static_cast<size_t>(n)]->mainTexture;
        return texture ? texture->path : "";
    }
    float Turned() {
        const glm::quat q = pictures->GetObject().GetTransform().LocalRotation();
        // Valid for a turn about the y axis alone: 10 degrees is stored as y = sin 5, w = cos 5,
        // and twice the arctangent gives 10 again.
        return glm::degrees(2.0f * std::atan2(q.y, q.w));
    }
};

}  // namespace

TEST(AircraftShowcase, EveryAircraftInEverySchemeInTurnAQuarterOfASecondEachAtAnyFrameRate) {
    for (const float fps : {60.0f, 30.0f, 144.0f, 7.0f}) {
        SCOPED_TRACE(fps);
        Showcase s;
        const float dt = 1.0f / fps;
        s.t.Frame(dt);  // builds the stand and starts it, at the showcase's time 0
        ASSERT_EQ(s.pictures->TextureNum(), 1);
        EXPECT_EQ(s.Shown(), 0);
        EXPECT_EQ(s.Worn(0), "Textures/0/0");
        // `now` is the showcase's time at the frame about to run; the first frame was at 0.
        float now = dt, lastChange = 0.0f;
        int shownTexture = 0;
        while (s.pictures->TextureNum() < 4 * kPlanes) {
            // Even at 7 fps the latest allowed end is about 16.9 s, so 20 is reached only when the
            // sequence is stuck.
            ASSERT_LT(now, 20.0f) << "the showcase never ends";
            s.t.Frame(dt);
            const int next = s.pictures->TextureNum();
            if (next - 1 != shownTexture) {
                ASSERT_EQ(next - 1, shownTexture + 1) << "one change at a time";
                shownTexture = next - 1;
                const int plane = shownTexture / 4;
                ASSERT_EQ(s.Shown(), plane);
                ASSERT_EQ(s.Worn(plane), "Textures/" + std::to_string(plane) + "/" +
                                             std::to_string(shownTexture % 4));
                EXPECT_GE(now - lastChange, 0.25f - 1e-4f) << shownTexture;
                lastChange = now;
            }
            now += dt;
        }
        EXPECT_GE(lastChange, 10.75f - 1e-3f);
        // The 43 changes after the first texture take 43 * 0.25 = 10.75 s, and each may come up to
        // one frame late.
        EXPECT_LT(lastChange, 10.75f + 43.0f * dt + 1e-3f);
        s.t.Frames(30, dt);
        EXPECT_EQ(s.Shown(), kPlanes - 1) << "the last one stays";
        EXPECT_EQ(s.Worn(kPlanes - 1), "Textures/10/3");
    }
}

TEST(AircraftShowcase, TheStandTurnsTwoAndAHalfDegreesASecondWhateverTheFrameRate) {
    for (const float fps : {60.0f, 25.0f, 240.0f}) {
        SCOPED_TRACE(fps);
        Showcase s;
        s.t.Frame(1.0f / fps);
        const float start = s.Turned();
        // Four seconds at 2.5 degrees a second make 10 degrees. `start` is read after the first
        // frame, so that frame adds nothing to the difference.
        s.t.Frames(static_cast<int>(fps * 4.0f), 1.0f / fps);
        EXPECT_NEAR(s.Turned() - start, 10.0f, 0.01f);
    }
}
