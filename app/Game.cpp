#include "app/Game.h"

#include <fmt/format.h>
#include <iostream>
#include <optional>

#include "app/Dump.h"
#include "app/EngineSystems.h"
#include "app/EventLog.h"
#include "engine/assets/AssetRoot.h"
#include "engine/assets/AssetSource.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ImageDecode.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/desktop/DesktopPlatform.h"
#include "engine/platform/headless/HeadlessLoop.h"
#include "engine/platform/headless/InputScriptPlayer.h"
#include "engine/services/HeadlessDeviceServices.h"
#include "engine/services/ads/AdsClient.h"
#include "engine/store/SqliteStore.h"
#include "engine/store/StoreCommand.h"
#include "engine/ui/ElementLookup.h"
#include "game/outside/AdSettings.h"
#include "game/run/Autopilot.h"
#include "scenes/AircraftPrefabs.h"
#include "scenes/SceneList.h"

namespace app {

namespace {

// The store named by --save, else the one in the player's data folder.
std::filesystem::path StorePath(const Options& options) {
    return options.save ? *options.save : engine::DefaultStorePath();
}

// A file that was not a readable store has been kept aside: say where.
engine::SqliteOpenResult OpenStore(const Options& options) {
    auto opened = engine::SqliteStore::Open(StorePath(options));
    if (opened.notice) std::cerr << "aerodash: " << *opened.notice << '\n';
    return opened;
}

std::string SceneNames(const engine::SceneRegistry& scenes) {
    return fmt::format("\"{}\"", fmt::join(scenes.Names(), "\", \""));
}

constexpr const char* kPackageIdentifier = "com.aerodash.game";
constexpr const char* kWindowIcon = "icons/hicolor/64x64/apps/aerodash.png";

}  // namespace

int RunGame(const Options& options, const std::filesystem::path& executable) {
    engine::SceneRegistry scenes;
    scenes::RegisterScenes(scenes, {.developerPanel = options.developer});

    // Where the game is saved, without opening (or creating) the store.
    if (options.saveCommand == std::vector<std::string>{"where"}) {
        std::cout << StorePath(options).string() << '\n';
        return 0;
    }
    if (!options.saveCommand.empty()) {
        auto opened = OpenStore(options);
        return engine::RunStoreCommand(*opened.store, options.saveCommand, std::cout, std::cerr);
    }

    // Everything the player typed is checked before anything runs.
    int startScene = 0;
    if (options.scene) {
        auto index = scenes.IndexOf(*options.scene);
        if (!index) {
            std::cerr << fmt::format("aerodash: --scene: unknown scene \"{}\"; the scenes are {}\n",
                                     *options.scene, SceneNames(scenes));
            return 2;
        }
        startScene = *index;
    }
    std::vector<engine::ScriptAction> script;
    if (options.input) {
        try {
            script = engine::LoadInputScript(*options.input);
        } catch (const engine::InputScriptError& e) {
            std::cerr << "aerodash: --input: " << e.what() << '\n';
            return 2;
        }
    }
    const std::filesystem::path assetRoot = engine::FindAssetRoot(executable);
    // The window opens first: the engine is given its device and its sound.
    std::optional<engine::DesktopPlatform> window;
    if (!options.headless) {
        engine::FolderAssetSource files(assetRoot);
        const engine::Pixels icon =
            engine::DecodePng(files.Read(kWindowIcon), files.Where(kWindowIcon));
        window.emplace(
            engine::DesktopSettings{options.screenGiven ? options.screen : glm::ivec2(540, 960),
                                    kPackageIdentifier, options.gyro, &icon});
    }

    auto opened = OpenStore(options);
    engine::Store& store = *opened.store;
    engine::HeadlessDeviceServices device(options.screen, options.gyro, kPackageIdentifier);
    engine::SilentAudioDevice silent;
    engine::AudioDevice& audio = window ? window->Audio() : silent;
    engine::Assets assets(assetRoot);
    scenes::RegisterAircraftPrefabs(assets);
    engine::Engine engine(scenes,
                          {.store = &store,
                           .audio = &audio,
                           .device = window ? &window->Device() : &device,
                           .assets = &assets},
                          options.seed);
    EngineSystems systems(engine, options.screen);
    engine::AdsClient ads(engine, game::AdSettings::Configuration());

    std::optional<EventLog> events;
    if (options.events) {
        events.emplace(*options.events, engine);
        engine.SetSceneListener([&](const engine::Scene& s) { events->SceneLoaded(s.Name()); });
        store.SetWriteListener([&](const engine::StoreEntry& e) { events->StoreWritten(e); });
        store.SetDeleteAllListener([&] { events->StoreCleared(); });
        engine.GetLog().SetListener([&](std::string_view line) { events->LogLine(line); });
        audio.SetPlayListener([&](const engine::AudioClip& clip, std::string_view source) {
            events->SoundPlayed(clip.Name(), source);
        });
    } else {
        engine.GetLog().SetEcho(true);
    }
    if (opened.notice) engine.GetLog().Print(*opened.notice);
    if (window && !window->SilenceReason().empty()) {
        engine.GetLog().Print("no sound card, playing silent: " + window->SilenceReason());
    }

    engine.LoadScene(startScene);
    engine::InputScriptPlayer player(std::move(script), [&](std::string_view name) {
        glm::vec2 screen = systems.ui.ScreenSize();  // the window's drawable once it is open
        engine::Scene* scene = engine.CurrentScene();
        engine::Object* element = scene ? engine::FindElement(*scene, name, screen) : nullptr;
        return element ? engine::ElementCentre(*element, screen) : std::nullopt;
    });
    engine::HeadlessLimits limits{options.fps, options.seconds, options.frames};
    int exitCode = 0;
    try {
        game::Autopilot autopilot;
        auto beforeFrame = [&](double) {
            if (options.autopilot) autopilot.BeforeFrame(engine);
        };
        if (window) {
            window->Play(engine, systems.ui,
                         {options.seconds, options.frames, options.input ? &player : nullptr,
                          options.screenshot, options.screenshotAt.value_or(0.0), beforeFrame});
        } else {
            engine::RunHeadless(engine, limits, options.input ? &player : nullptr, beforeFrame);
        }
    } catch (const engine::InputScriptError& e) {
        std::cerr << "aerodash: --input: " << e.what() << '\n';
        exitCode = 3;
    }
    // The dump shows where the run stopped, a failed input script included.
    if (options.dump && engine.CurrentScene())
        WriteDump(*options.dump, *engine.CurrentScene(), systems.ui.ScreenSize());
    store.SetWriteListener({});
    store.SetDeleteAllListener({});
    return exitCode;
}

}  // namespace app
