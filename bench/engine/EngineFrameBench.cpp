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

#include "app/EngineSystems.h"
#include "engine/assets/Assets.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/services/HeadlessDeviceServices.h"
#include "engine/services/ads/AdsClient.h"
#include "engine/store/MemoryStore.h"
#include "game/outside/AdSettings.h"
#include "game/run/Autopilot.h"
#include "game/run/Player.h"
#include "scenes/AircraftPrefabs.h"
#include "scenes/SceneList.h"
#include "tests/support/AllocationCounter.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrameTime = 1.0f / 60.0f;
constexpr int kWarmUp = 300;
constexpr int kTimedFrames = 600;
constexpr int kRepeats = 5;

// A game as the headless platform runs it, on a fresh store holding what the menu writes
// before an Unlimited run on Hard (the enemy comes at once).
struct Game {
    explicit Game(const engine::SceneRegistry& scenes)
        : device({1080, 1920}, true, "com.aerodash.bench"),
          assets(AERODASH_ASSET_DIR),
          engine(scenes, {&store, &audio, &device, &assets}, 7),
          systems(engine, {1080, 1920}),
          ads(engine, game::AdSettings::Configuration()) {
        scenes::RegisterAircraftPrefabs(assets);
        for (auto [key, value] :
             {std::pair{"AlreadyPlay", 1}, {"GameMode", 0}, {"ControllerMode", 0}}) {
            store.SetInt(key, value);
        }
        store.SetString("Plane", "SpowithF1Camel");
        store.SetString("Difficulty", "Hard");
        store.SetFloat("ReactivityCur", 6.0f);
    }

    engine::MemoryStore store;
    engine::HeadlessDeviceServices device;
    engine::SilentAudioDevice audio;
    engine::Assets assets;
    engine::Engine engine;
    app::EngineSystems systems;
    engine::AdsClient ads;
    game::Autopilot pilot;
};

struct FrameFigures {
    double microseconds;  // median over the repeats of the mean engine frame
    double allocationsPerFrame;
};

// Frames of a scene; with a pilot, its input is given before each frame, outside the timing.
FrameFigures TimeFrames(const engine::SceneRegistry& scenes, const char* scene, bool pilot) {
    Game game(scenes);
    game.engine.LoadScene(scene);
    auto frame = [&] {
        if (pilot) game.pilot.BeforeFrame(game.engine);
        auto start = Clock::now();
        game.engine.Frame(kFrameTime);
        return Clock::now() - start;
    };
    for (int i = 0; i < kWarmUp; ++i)
        frame();
    std::vector<double> means;
    means.reserve(kRepeats);
    long allocations = testing_support::Allocations();
    for (int r = 0; r < kRepeats; ++r) {
        Clock::duration total{};
        for (int i = 0; i < kTimedFrames; ++i)
            total += frame();
        means.push_back(std::chrono::duration<double, std::micro>(total).count() / kTimedFrames);
    }
    allocations = testing_support::Allocations() - allocations;
    if (pilot && game::Player::Dead()) {
        fmt::print("{}: the aircraft went down during the timed frames\n", scene);
    }
    std::sort(means.begin(), means.end());
    return {means[means.size() / 2], static_cast<double>(allocations) / (kRepeats * kTimedFrames)};
}

// Virtual seconds per real second over ten virtual minutes, pilot planning included, as the
// headless platform runs it.
double HeadlessSpeed(const engine::SceneRegistry& scenes, const char* scene, bool pilot) {
    Game game(scenes);
    game.engine.LoadScene(scene);
    constexpr int kFrames = 600 * 60;
    auto start = Clock::now();
    for (int i = 0; i < kFrames; ++i) {
        if (pilot) game.pilot.BeforeFrame(game.engine);
        game.engine.Frame(kFrameTime);
    }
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
    Row("Unlimited run on Hard, with enemy", run, bare.microseconds);
    Row("menu", menu, bare.microseconds);

    fmt::print("headless speed over 600 virtual s, real time as baseline\n");
    fmt::print("{:<40} {:>9.0f}x real time\n", "menu", HeadlessSpeed(scenes, "Menu", false));
    fmt::print("{:<40} {:>9.0f}x real time\n", "Unlimited run, autopilot",
               HeadlessSpeed(scenes, "Race_Unlimited", true));
    return 0;
}
