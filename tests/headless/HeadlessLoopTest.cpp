#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/headless/HeadlessLoop.h"
#include "engine/platform/headless/InputScriptPlayer.h"

namespace {

struct Loop {
    engine::SceneRegistry registry;
    engine::Engine engine{registry, {}, 1};
    Loop() {
        registry.Add("Empty", [](engine::Scene&) {});
        engine.LoadScene("Empty");
    }
};

TEST(HeadlessLoop, LimitsCountFramesOfTheVirtualClock) {
    struct Case {
        engine::HeadlessLimits limits;
        int64_t frames;
    };
    for (const Case& c : {Case{{60, 2.0, std::nullopt}, 120}, Case{{30, 1.0, std::nullopt}, 30},
                          Case{{60, std::nullopt, 7}, 7}, Case{{60, 10.0, 5}, 5},
                          Case{{50, 0.5, std::nullopt}, 25}}) {
        Loop loop;
        EXPECT_EQ(engine::RunHeadless(loop.engine, c.limits, nullptr), c.frames);
        EXPECT_NEAR(loop.engine.GetTime().RunningTime(), c.frames / double(c.limits.fps), 1e-3);
    }
}

TEST(HeadlessLoop, WithoutLimitsRunsUntilTheScriptIsPlayedOut) {
    Loop loop;
    engine::InputScriptPlayer player(engine::ParseInputScript("1 tap 1 1\n", "s"), {});
    int64_t frames = engine::RunHeadless(loop.engine, {60, std::nullopt, std::nullopt}, &player);
    // The tap lands on frame 60 (t = 1 s) and lifts on frame 61.
    EXPECT_EQ(frames, 62);
}

}  // namespace
