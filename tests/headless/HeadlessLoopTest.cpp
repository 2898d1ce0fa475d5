/*
 * Runs the engine without a window and checks when a harness ends a run and when it takes its
 * screenshot. Loop holds an engine with an empty scene; the platform then drives the harness frame
 * by frame on a virtual clock whose step is 1 / fps. A time limit, a frame limit, the end of a
 * script or the screenshot itself can end the run. Finish() comes after the run and throws when a
 * screenshot that was asked for was never taken.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneRegistry.h"
#include "engine/platform/headless/Harness.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/platform/headless/InputScriptPlayer.h"

namespace {

struct Loop {
    // Declared before the engine because the engine is built from it. The scene is added in the
    // constructor body and has to be there before LoadScene() asks for it by name.
    engine::SceneRegistry registry;
    engine::Engine engine{registry, {}, 1};
    Loop() {
        registry.Add("Empty", [](engine::Scene&) {});
        engine.LoadScene("Empty");
    }
    // Plays on the headless platform through the harness; returns the frames run.
    int64_t Play(int fps, engine::HarnessSettings settings) {
        // Platform and harness last for this call only; the engine lives on in Loop, so its
        // running time can be read afterwards.
        engine::HeadlessPlatform platform({.fps = fps});
        engine::Harness harness(engine, std::move(settings));
        platform.Run(harness);
        return harness.Frames();
    }
};

TEST(HeadlessLoop, LimitsCountFramesOfTheVirtualClock) {
    struct Case {
        int fps;
        std::optional<double> seconds;
        std::optional<int64_t> frames;
        int64_t ran;
    };
    // Seconds turn into frames by the rate: 2 s at 60 fps are 120 frames. When both limits are
    // given the earlier one wins, so 5 frames end a run that was allowed 10 s.
    for (const Case& c :
         {Case{60, 2.0, std::nullopt, 120}, Case{30, 1.0, std::nullopt, 30},
          Case{60, std::nullopt, 7, 7}, Case{60, 10.0, 5, 5}, Case{50, 0.5, std::nullopt, 25}}) {
        Loop loop;
        EXPECT_EQ(loop.Play(c.fps, {.seconds = c.seconds, .frames = c.frames}), c.ran);
        EXPECT_NEAR(loop.engine.GetTime().RunningTime(), c.ran / double(c.fps), 1e-3);
    }
}

TEST(HeadlessLoop, WithoutLimitsRunsUntilTheScriptIsPlayedOut) {
    Loop loop;
    engine::InputScriptPlayer player(engine::ParseInputScript("1 tap 1 1\n", "s"), {}, {});
    // The tap lands on frame 60 (t = 1 s) and lifts on frame 61.
    EXPECT_EQ(loop.Play(60, {.script = &player, .untilScriptEnds = true}), 62);
}

TEST(HeadlessLoop, TheBuiltInPilotGoesBeforeEachFrameWithItsTime) {
    Loop loop;
    std::vector<double> times;
    // The hook gets the time at which the frame starts, so the first call sees 0 and the third 2 /
    // 20 = 0.1.
    loop.Play(20, {.frames = 3, .beforeFrame = [&](double t) { times.push_back(t); }});
    EXPECT_EQ(times, (std::vector<double>{0.0, 0.05, 0.1}));
}

TEST(HeadlessLoop, AScreenshotNeedsASurface) {
    Loop loop;
    // Without a function to take the picture, the harness refuses the setting when it is built,
    // before any frame runs.
    EXPECT_THROW(engine::Harness(loop.engine, {.screenshot = "shot.png"}), std::invalid_argument);
    engine::HeadlessPlatform platform({});
    try {
        platform.Screenshot("shot.png");
        FAIL() << "a headless platform has no window to photograph";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("\"shot.png\""), std::string::npos) << e.what();
    }
}

TEST(HeadlessLoop, AScreenshotIsOfTheFirstFrameAtItsTimeAndEndsAnUnlimitedRun) {
    Loop loop;
    engine::HeadlessPlatform platform({.fps = 10});
    std::vector<double> shots;
    engine::Harness harness(loop.engine, {.screenshot = "shot.png", .screenshotAt = 0.25},
                            [&](const std::filesystem::path&) {
                                // Notes the engine's time at the shot. It reads 0.4 and not 0.3
                                // because the frame due at 0.3 s has already added its own 0.1 s.
                                shots.push_back(loop.engine.GetTime().RunningTime());
                            });
    platform.Run(harness);
    EXPECT_NO_THROW(harness.Finish());
    // The frames at 0, 0.1, 0.2 and 0.3 s ran; the shot follows the last of them.
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_NEAR(shots[0], 0.4, 1e-6);
    EXPECT_EQ(harness.Frames(), 4);
}

TEST(HeadlessLoop, ARunThatEndsBeforeItsScreenshotSaysSo) {
    Loop loop;
    engine::HeadlessPlatform platform({.fps = 10});
    // Two frames at 10 fps end at 0.2 s, long before 5 s, so the callback fails the test if it is
    // called.
    engine::Harness harness(loop.engine,
                            {.frames = 2, .screenshot = "shot.png", .screenshotAt = 5.0},
                            [](const std::filesystem::path&) { FAIL() << "not due yet"; });
    // Run() returns normally even so; the missed screenshot is reported by Finish().
    platform.Run(harness);
    try {
        harness.Finish();
        FAIL() << "the screenshot was never taken";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("before the screenshot due at 5 s"), std::string::npos)
            << e.what();
    }
}

}  // namespace
