// A Normal Unlimited run flown by the autopilot with each steering method: the engine's CPU
// time per frame and the autopilot's planning before it, timed apart, each as a ratio to a
// bare frame (an empty scene with the same engine systems) timed in the same run; and the
// allocations each makes per frame once the run has started (the target is none).
#include <algorithm>
#include <chrono>
#include <vector>

#include <fmt/format.h>

#include "app/EngineSystems.h"
#include "engine/assets/Assets.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneRegistry.h"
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
constexpr int kWarmUp = 1200;  // every pool, buffer and sequence frame at its working size
constexpr int kTimedFrames = 600;
constexpr int kRepeats = 5;

// The run as a returning player starts it from the menu, steering with `controller`.
struct Run {
    Run(const engine::SceneRegistry& scenes, int controller)
        : device({1080, 1920}, true, "com.aerodash.game"),
          assets(AERODASH_ASSET_DIR),
          engine(scenes, {&store, &audio, &device, &assets}, 3),
          systems(engine, {1080, 1920}),
          ads(engine, game::AdSettings::Configuration()) {
        scenes::RegisterAircraftPrefabs(assets);
        for (auto [key, value] : {std::pair{"AlreadyPlay", 1},
                                  {"GameMode", 0},
                                  {"ControllerMode", controller},
                                  {"AllGameSounds", 1}}) {
            store.SetInt(key, value);
        }
        store.SetString("Plane", "SpowithF1Camel");
        store.SetString("Difficulty", "Normal");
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

// One part of the frame: the median over the repeats of its mean time, and its allocations.
struct Part {
    double microseconds = 0.0;
    double allocationsPerFrame = 0.0;
};

struct Figures {
    Part engine, pilot;
};

class PartTimer {
public:
    template <class F>
    void Time(F&& f) {
        const long allocations = testing_support::Allocations();
        const auto start = Clock::now();
        f();
        m_total += Clock::now() - start;
        m_allocations += testing_support::Allocations() - allocations;
    }
    void EndRepeat() {
        m_means.push_back(std::chrono::duration<double, std::micro>(m_total).count() /
                          kTimedFrames);
        m_total = {};
    }
    Part Result() {
        std::sort(m_means.begin(), m_means.end());
        return {m_means[m_means.size() / 2],
                static_cast<double>(m_allocations) / (kRepeats * kTimedFrames)};
    }

private:
    Clock::duration m_total{};
    long m_allocations = 0;
    std::vector<double> m_means;
};

// Frames of `scene`; with a pilot, its planning before each frame is timed on its own.
Figures TimeFrames(const engine::SceneRegistry& scenes, const char* scene, int controller,
                   bool pilot) {
    Run run(scenes, controller);
    run.engine.LoadScene(scene);
    for (int i = 0; i < kWarmUp; ++i) {
        if (pilot) run.pilot.BeforeFrame(run.engine);
        run.engine.Frame(kFrameTime);
    }
    PartTimer engineTimer, pilotTimer;
    for (int r = 0; r < kRepeats; ++r) {
        for (int i = 0; i < kTimedFrames; ++i) {
            if (pilot) pilotTimer.Time([&] { run.pilot.BeforeFrame(run.engine); });
            engineTimer.Time([&] { run.engine.Frame(kFrameTime); });
        }
        engineTimer.EndRepeat();
        pilotTimer.EndRepeat();
    }
    if (pilot && game::Player::Dead()) {
        fmt::print("{}: the aircraft went down during the timed frames\n", scene);
    }
    return {engineTimer.Result(), pilotTimer.Result()};
}

void Row(const char* what, const Part& part, double bare) {
    fmt::print("{:<34} {:>9.2f} us {:>7.2f}x bare {:>10.4f} allocations/frame\n", what,
               part.microseconds, part.microseconds / bare, part.allocationsPerFrame);
}

}  // namespace

int main() {
    engine::SceneRegistry empty;
    empty.Add("Empty", [](engine::Scene&) {});
    engine::SceneRegistry scenes;
    scenes::RegisterScenes(scenes);

    const double bare = TimeFrames(empty, "Empty", 0, false).engine.microseconds;
    fmt::print("Normal Unlimited run, CPU per headless frame, the bare frame as baseline\n");
    Row("bare frame (empty scene)", {bare, 0.0}, bare);
    for (const auto& [controller, name] :
         {std::pair{0, "touch"}, {1, "joystick"}, {2, "gyroscope"}}) {
        const Figures figures = TimeFrames(scenes, "Race_Unlimited", controller, true);
        Row(fmt::format("{}: engine frame", name).c_str(), figures.engine, bare);
        Row(fmt::format("{}: autopilot", name).c_str(), figures.pilot, bare);
        fmt::print("{:<34} alive {}, speed {:.2f}\n", "", game::Player::Dead() ? "no" : "yes",
                   game::Player::Speed());
    }
    return 0;
}
