// The game's own CPU time per frame of a run, flown by the autopilot, and the allocations a
// frame makes once the run has started (the target is none).
#include <benchmark/benchmark.h>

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

void RunFrame(benchmark::State& state) {
    const int controller = static_cast<int>(state.range(0));
    engine::MemoryStore store;
    for (auto [key, value] : {std::pair{"AlreadyPlay", 1},
                              {"GameMode", 0},
                              {"ControllerMode", controller},
                              {"AllGameSounds", 1}}) {
        store.SetInt(key, value);
    }
    store.SetString("Plane", "SpowithF1Camel");
    store.SetString("Difficulty", "Normal");
    store.SetFloat("ReactivityCur", 6.0f);
    engine::HeadlessDeviceServices device({1080, 1920}, true, "com.aerodash.game");
    engine::SilentAudioDevice audio;
    engine::Assets assets(AERODASH_ASSET_DIR);
    scenes::RegisterAircraftPrefabs(assets);
    engine::SceneRegistry scenes;
    scenes::RegisterScenes(scenes);
    engine::Engine engine(scenes, {&store, &audio, &device, &assets}, 3);
    app::EngineSystems systems(engine, {1080, 1920});
    engine::AdsClient ads(engine, game::AdSettings::Configuration());
    game::Autopilot pilot;
    engine.LoadScene("Race_Unlimited");
    // Warm up: every pool, buffer and sequence frame reaches its working size.
    for (int i = 0; i < 1200; ++i) {
        pilot.BeforeFrame(engine);
        engine.Frame(1.0f / 60.0f);
    }
    long frames = 0;
    long before = testing_support::Allocations();
    for (auto _ : state) {
        pilot.BeforeFrame(engine);
        engine.Frame(1.0f / 60.0f);
        ++frames;
    }
    long allocations = testing_support::Allocations() - before;
    state.counters["allocations_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames));
    state.counters["alive"] = game::Player::Dead() ? 0 : 1;
    state.counters["speed"] = game::Player::Speed();
}

}  // namespace

// The touch, joystick and gyroscope pilots.
BENCHMARK(RunFrame)->Arg(0)->Arg(1)->Arg(2)->Iterations(3000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
