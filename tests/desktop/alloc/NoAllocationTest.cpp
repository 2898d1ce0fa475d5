#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "tests/support/AllocationCounter.h"

#include <cstdlib>
#include <new>

#include "engine/core/Scene.h"
#include "engine/render/MainCamera.h"
#include "engine/ui/Image.h"
#include "tests/desktop/support/WindowGame.h"
#include "tests/desktop/support/WindowScene.h"

namespace {

constexpr int kFrames = 100;

TEST(RendererAllocationTest, DrawingARunningSceneAllocatesNothing) {
    desktop_testing::Presses presses;
    desktop_testing::WindowGame game([&](engine::Scene& s) { BuildWindowScene(s, presses); });
    game.Run({.frames = 5});  // the scene is built and every buffer has grown to fit
    engine::Scene& scene = game.Scene();
    engine::Object& cube = *scene.Find("GreenCube");
    engine::Image& panel = *scene.Find("Panel")->GetComponent<engine::Image>();
    panel.SetType(engine::ImageType::Filled);
    panel.SetFill(engine::FillMethod::Radial360, engine::FillOrigin::Top);

    // Picking the camera is the drawing model's own and gathers into a vector of its own;
    // that is counted apart, so only the renderer's allocations remain.
    long before = testing_support::Allocations();
    for (int i = 0; i < kFrames; ++i)
        engine::MainCamera(scene);
    long cameraPicks = testing_support::Allocations() - before;

    before = testing_support::Allocations();
    for (int i = 0; i < kFrames; ++i) {
        // The world and the interface move between frames, as in a run.
        cube.GetTransform().SetLocalEulerAngles({0.0f, 3.0f * static_cast<float>(i), 0.0f});
        panel.SetFillAmount(static_cast<float>(i % 10) / 10.0f);
        game.Renderer().Draw(scene);
    }
    EXPECT_EQ(testing_support::Allocations() - before - cameraPicks, 0);
    EXPECT_GT(game.Renderer().LastFrame().worldDrawCalls, 0);
    EXPECT_GT(game.Renderer().LastFrame().interfaceDrawCalls, 0);
}

}  // namespace
