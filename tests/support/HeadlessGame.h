#pragma once

#include <filesystem>

#include "app/EngineSystems.h"
#include "engine/assets/Assets.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/services/HeadlessDeviceServices.h"
#include "engine/services/ads/AdsClient.h"
#include "engine/store/MemoryStore.h"
#include "game/outside/AdSettings.h"
#include "game/run/Autopilot.h"
#include "scenes/AircraftPrefabs.h"

namespace testing_support {

// The whole game as the headless platform runs it, over the generated assets, on a store in
// memory holding what the menu writes before an Unlimited run on Normal in the first
// aircraft, past the tutorial.
struct HeadlessGame {
    HeadlessGame(const engine::SceneRegistry& scenes, const std::filesystem::path& assetDir)
        : device({1080, 1920}, true, "com.aerodash.test"),
          assets(assetDir),
          engine(scenes, {&store, &audio, &device, &assets}, 7),
          systems(engine, {1080, 1920}),
          ads(engine, game::AdSettings::Configuration()) {
        scenes::RegisterAircraftPrefabs(assets);
        for (auto [key, value] :
             {std::pair{"AlreadyPlay", 1}, {"GameMode", 0}, {"ControllerMode", 0}}) {
            store.SetInt(key, value);
        }
        store.SetString("Plane", "SpowithF1Camel");
        store.SetString("Difficulty", "Normal");
        store.SetFloat("ReactivityCur", 6.0f);
    }

    // One frame of 1/60 s; with the pilot, its input is given first.
    void Frame(bool pilot) {
        if (pilot) autopilot.BeforeFrame(engine);
        engine.Frame(1.0f / 60.0f);
    }

    engine::MemoryStore store;
    engine::HeadlessDeviceServices device;
    engine::SilentAudioDevice audio;
    engine::Assets assets;
    engine::Engine engine;
    app::EngineSystems systems;
    engine::AdsClient ads;
    game::Autopilot autopilot;
};

}  // namespace testing_support
