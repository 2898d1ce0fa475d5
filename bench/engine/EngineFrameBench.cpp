// The engine's CPU time per headless frame of an Unlimited run with its enemy and of the menu,
// each as a ratio to a bare frame (an empty scene with the same engine systems) timed in the
// same run; headless speed (virtual seconds per real second) over ten virtual minutes of the
// menu and of an autopilot run; allocations per frame once warm. The autopilot's own planning
// is outside the timed frames: it is a test pilot, not the engine.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneRegistry.h"
#include "game/run/Player.h"
#include "scenes/SceneList.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/HeadlessGame.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrameTime = 1.0f / 60.0f;
// 45 s: on Normal the speed passes 55 after 40 s and the enemy comes.
constexpr int kWarmUp = 2700;
constexpr int kTimedFrames = 600;
constexpr int kRepeats = 5;

struct FrameFigures {
    double microseconds;  // median over the repeats of the mean engine frame
    double allocationsPerFrame;
};

// Frames of a scene; with a pilot, its input is given before each frame, outside the timing.
FrameFigures TimeFrames(const engine::SceneRegistry& scenes, const char* scene, bool pilot) {
    testing_support::HeadlessGame game(scenes, AERODASH_ASSET_DIR);
    game.engine.LoadScene(scene);
    auto frame = [&] {
        if (pilot) game.autopilot.BeforeFrame(game.engine);
        auto start = Clock::now();
        game.engine.Frame(kFrameTime);
        return Clock::now() - start;
    };
    for (int i = 0; i < kWarmUp; ++i)
        frame();
    std::vector<double> means;
    means.reserve(kRepeats);
    // A run's end (the crash, the end-of-run panel) is not a flying frame: only frames that
    // end with the aircraft still flying count for allocations.
    long allocations = 0;
    long counted = 0;
    for (int r = 0; r < kRepeats; ++r) {
        Clock::duration total{};
        for (int i = 0; i < kTimedFrames; ++i) {
            const long before = testing_support::Allocations();
            total += frame();
            if (pilot && game::Player::Dead()) continue;
            allocations += testing_support::Allocations() - before;
            ++counted;
        }
        means.push_back(std::chrono::duration<double, std::micro>(total).count() / kTimedFrames);
    }
    if (pilot && game::Player::Dead()) {
        fmt::print("{}: the aircraft went down after {} timed frames\n", scene, counted);
    }
    std::sort(means.begin(), means.end());
    return {means[means.size() / 2],
            static_cast<double>(allocations) / static_cast<double>(std::max(counted, 1L))};
}

// Virtual seconds per real second over ten virtual minutes, pilot planning included, as the
// headless platform runs it.
double HeadlessSpeed(const engine::SceneRegistry& scenes, const char* scene, bool pilot) {
    testing_support::HeadlessGame game(scenes, AERODASH_ASSET_DIR);
    game.engine.LoadScene(scene);
    constexpr int kFrames = 600 * 60;
    auto start = Clock::now();
    for (int i = 0; i < kFrames; ++i)
        game.Frame(pilot);
    double real = std::chrono::duration<double>(Clock::now() - start).count();
    return kFrames * kFrameTime / real;
}

void Row(const char* what, const FrameFigures& figures, double bare) {
    fmt::print("{:<40} {:>9.2f} us {:>8.1f}x bare {:>10.4f} allocations/frame\n", what,
               figures.microseconds, figures.microseconds / bare, figures.allocationsPerFrame);
}

}  // namespace

int main() {
    engine::SceneRegistry empty;
    empty.Add("Empty", [](engine::Scene&) {});
    engine::SceneRegistry scenes;
    scenes::RegisterScenes(scenes);

    FrameFigures bare = TimeFrames(empty, "Empty", false);
    FrameFigures run = TimeFrames(scenes, "Race_Unlimited", true);
    FrameFigures menu = TimeFrames(scenes, "Menu", false);
    fmt::print("engine CPU per headless frame, the bare frame as baseline\n");
    Row("bare frame (empty scene, same systems)", bare, bare.microseconds);
    Row("Unlimited run, with enemy", run, bare.microseconds);
    Row("menu", menu, bare.microseconds);

    fmt::print("headless speed over 600 virtual s, real time as baseline\n");
    fmt::print("{:<40} {:>9.0f}x real time\n", "menu", HeadlessSpeed(scenes, "Menu", false));
    fmt::print("{:<40} {:>9.0f}x real time\n", "Unlimited run, autopilot",
               HeadlessSpeed(scenes, "Race_Unlimited", true));
    return 0;
}
