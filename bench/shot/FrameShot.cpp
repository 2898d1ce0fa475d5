// A run of the game drawn in its window after a given number of fixed 1/60 s steps, in a
// given map style, written as a PNG. The steps, the seed and the stored settings are fixed,
// so two builds reach the same moment and their pictures can be compared pixel for pixel
// (a windowed game goes by the real clock, so its screenshots never show the same moment).
//   bench_shot STYLE FRAMES FILE   (STYLE 0-4, the stored EnvironmentStyle)
#include <charconv>
#include <cstdint>
#include <exception>
#include <string_view>

#include <fmt/format.h>

#include "app/EngineSystems.h"
#include "engine/assets/Assets.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneRegistry.h"
#include "engine/platform/desktop/DesktopDeviceServices.h"
#include "engine/platform/desktop/DesktopWindow.h"
#include "engine/platform/desktop/MotionSensor.h"
#include "engine/platform/gles/GlesRenderer.h"
#include "engine/platform/gles/Screenshot.h"
#include "engine/store/MemoryStore.h"
#include "game/run/Autopilot.h"
#include "scenes/AircraftPrefabs.h"
#include "scenes/SceneList.h"

namespace {

constexpr glm::ivec2 kScreen{540, 960};
constexpr uint32_t kSeed = 5;
constexpr int kStyles = 5;

bool ParseInt(std::string_view text, int& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

void Shoot(int style, int frames, const char* file) {
    engine::DesktopWindow window({kScreen, false});
    engine::MotionSensor sensor;
    engine::DesktopDeviceServices device(window, sensor, "com.aerodash.bench", false);
    engine::SilentAudioDevice audio;
    engine::MemoryStore store;
    // Past the tutorial, on Normal (the autopilot keeps flying), full day.
    store.SetInt("AlreadyPlay", 1);
    store.SetString("Difficulty", "Normal");
    store.SetString("Plane", "SpowithF1Camel");
    store.SetInt("EnvironmentStyle", style);
    store.SetInt("Daytime", 1);
    engine::Assets assets(AERODASH_ASSET_DIR);
    scenes::RegisterAircraftPrefabs(assets);
    engine::SceneRegistry scenes;
    scenes::RegisterScenes(scenes);
    engine::Engine engine(scenes, {&store, &audio, &device, &assets}, kSeed);
    app::EngineSystems systems(engine, window.DrawableSize());
    engine::GlesRenderer renderer(assets);
    renderer.SetViewport(window.DrawableSize());
    engine.AddSystem(renderer);
    game::Autopilot pilot;
    engine.LoadScene("Race_Unlimited");
    for (int i = 0; i < frames; ++i) {
        pilot.BeforeFrame(engine);
        engine.Frame(1.0f / 60.0f);
        // The last frame stays in the back buffer to be read.
        if (i + 1 < frames) window.Present();
    }
    engine::WriteScreenshot(file, window.DrawableSize());
}

}  // namespace

int main(int argc, char** argv) {
    int style = 0, frames = 0;
    if (argc != 4 || !ParseInt(argv[1], style) || !ParseInt(argv[2], frames)) {
        fmt::print(stderr, "usage: bench_shot STYLE FRAMES FILE\n");
        return 2;
    }
    if (style < 0 || style >= kStyles) {
        fmt::print(stderr, "bench_shot: map style {} is not one of 0 to {}\n", style, kStyles - 1);
        return 2;
    }
    if (frames < 1) {
        fmt::print(stderr, "bench_shot: {} frames: at least 1 is needed\n", frames);
        return 2;
    }
    try {
        Shoot(style, frames, argv[3]);
    } catch (const std::exception& e) {
        fmt::print(stderr, "bench_shot: {}\n", e.what());
        return 1;
    }
    return 0;
}
