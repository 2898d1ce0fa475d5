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
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRegistry.h"
#include "engine/platform/Platform.h"
#include "engine/platform/StorePath.h"
#include "engine/platform/gles/FontAtlas.h"
#include "engine/platform/headless/Harness.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/platform/headless/InputScriptPlayer.h"
#include "engine/services/ads/AdsClient.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"
#include "engine/store/StoreCommand.h"
#include "engine/store/StoreSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/ElementLookup.h"
#include "game/outside/AdSettings.h"
#include "game/run/Autopilot.h"
#include "scenes/AircraftPrefabs.h"
#include "scenes/SceneList.h"
#include "scenes/SoundMix.h"

namespace app {

namespace {

// The store named by --save, else `fallback`, the one in the player's data folder.
std::filesystem::path StorePath(const Options& options, const std::filesystem::path& fallback) {
    return options.save ? *options.save : fallback;
}

// The `save` command's store: one that cannot be had is an error (main reports it).
std::unique_ptr<engine::Store> OpenCommandStore(const std::filesystem::path& path) {
    auto opened = engine::SqliteStore::Open(path);
    if (opened.notice) std::cerr << "aerodash: " << *opened.notice << '\n';
    for (const std::string& warning : opened.warnings)
        std::cerr << "aerodash: " << warning << '\n';
    return std::move(opened.store);
}

// The game's store: the one named by --save, else the platform's own or the file in the
// player's data folder; when none can be had the game plays on values in memory and says so.
// Returns with the lines the game must log once it runs.
std::unique_ptr<engine::Store> OpenGameStore(const Options& options, engine::Platform& platform,
                                             std::vector<std::string>& lines) {
    try {
        if (!options.save) {
            if (auto own = platform.OpenStore(lines)) return own;
        }
        auto opened = engine::SqliteStore::Open(StorePath(options, platform.StorePath()));
        lines = std::move(opened.warnings);
        return std::move(opened.store);
    } catch (const engine::StoreError& error) {
        return std::make_unique<engine::MemoryStore>(
            fmt::format("The game cannot use its settings store: {}. Progress is not being saved.",
                        error.what()));
    }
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
        std::cout << StorePath(options, engine::DefaultStorePath()).string() << '\n';
        return 0;
    }
    if (!options.saveCommand.empty()) {
        return engine::RunStoreCommand(
            *OpenCommandStore(StorePath(options, engine::DefaultStorePath())), options.saveCommand,
            std::cout, std::cerr);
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
    // The platform comes first: the engine is given its device and its sound.
    std::unique_ptr<engine::Platform> platform;
    if (options.headless) {
        platform = std::make_unique<engine::HeadlessPlatform>(engine::HeadlessSettings{
            options.fps, options.screen, options.gyro, kPackageIdentifier, options.safeArea});
    } else {
        // The window wears its icon from the moment it opens, before there is a platform to
        // ask: a desktop window's assets are the folder's files.
        engine::FolderAssetSource files(assetRoot);
        const engine::Pixels icon =
            engine::DecodePng(files.Read(kWindowIcon), files.Where(kWindowIcon));
        platform =
            engine::MakeWindowPlatform({options.screenGiven ? options.screen : kWindowSize,
                                        kPackageIdentifier, options.gyro, &icon, options.safeArea});
    }

    std::vector<std::string> storeWarnings;
    const std::unique_ptr<engine::Store> opened = OpenGameStore(options, *platform, storeWarnings);
    engine::Store& store = *opened;
    engine::AudioDevice& audio = platform->Audio();
    scenes::ApplySoundMix(audio);
    engine::Assets assets(platform->OpenAssets(assetRoot));
    scenes::RegisterAircraftPrefabs(assets);
    engine::Engine engine(
        scenes,
        {.store = &store, .audio = &audio, .device = &platform->Device(), .assets = &assets},
        options.seed);
    EngineSystems systems(engine, options.screen);
    engine::StoreSystem storeSystem(store);
    engine.AddSystem(storeSystem);
    engine::AdsClient ads(engine, game::AdSettings::Configuration());

    std::optional<EventLog> events;
    if (options.events) {
        events.emplace(*options.events, engine);
        engine.AddSystem(*events);
        store.SetWriteListener([&](const engine::StoreEntry& e) { events->StoreWritten(e); });
        store.SetDeleteAllListener([&] { events->StoreCleared(); });
        engine.GetLog().SetListener([&](std::string_view line) { events->LogLine(line); });
        systems.ui.GetFocus().SetMoveListener(
            [&](const engine::Button& b) { events->FocusMoved(b.GetObject().Path()); });
        audio.SetPlayListener([&](const engine::AudioClip& clip, std::string_view source) {
            events->SoundPlayed(clip.Name(), source);
        });
    } else {
        engine.GetLog().SetEcho(true);
    }
    // Told once as it changes; the interface shows it for as long as it holds.
    store.SetNoticeListener([&](const std::string& notice) {
        if (!notice.empty()) engine.GetLog().Print(notice);
    });
    if (!store.Notice().empty()) engine.GetLog().Print(store.Notice());
    for (const std::string& warning : storeWarnings)
        engine.GetLog().Print(warning);
    if (!platform->SilenceReason().empty()) {
        engine.GetLog().Print("no sound card, playing silent: " + platform->SilenceReason());
    }

    engine.LoadScene(startScene);
    // The window's drawable once it is open.
    const auto screen = [&] { return glm::vec2(systems.ui.ScreenSize()); };
    engine::InputScriptPlayer player(
        std::move(script),
        [&](std::string_view name) {
            engine::Scene* scene = engine.CurrentScene();
            engine::Object* element = scene ? engine::FindElement(*scene, name, screen()) : nullptr;
            return element ? engine::ElementCentre(*element, screen()) : std::nullopt;
        },
        screen);
    platform->Attach(engine, systems.ui);
    int exitCode = 0;
    try {
        game::Autopilot autopilot;
        engine::Harness harness(
            engine,
            {.seconds = options.seconds,
             .frames = options.frames,
             .script = options.input ? &player : nullptr,
             .untilScriptEnds = options.headless,
             .screenshot = options.screenshot,
             .screenshotAt = options.screenshotAt.value_or(0.0),
             .beforeFrame =
                 [&](double) {
                     if (options.autopilot) autopilot.BeforeFrame(engine);
                 }},
            [&](const std::filesystem::path& file) { platform->Screenshot(file); });
        platform->Run(harness);
        harness.Finish();
    } catch (const engine::InputScriptError& e) {
        std::cerr << "aerodash: --input: " << e.what() << '\n';
        exitCode = 3;
    }
    // The dump shows where the run stopped, a failed input script included.
    if (options.dump && engine.CurrentScene())
        WriteDump(*options.dump, *engine.CurrentScene(), systems.ui.ScreenSize(),
                  systems.ui.GetFocus(), engine::FontAtlas::Interface(assets));
    store.DurablePoint();  // exit is a durable point
    store.SetWriteListener({});
    store.SetDeleteAllListener({});
    systems.ui.GetFocus().SetMoveListener({});
    store.SetNoticeListener({});
    return exitCode;
}

}  // namespace app
