#include "app/Game.h"

#include <fmt/format.h>
#include <iostream>
#include <optional>

#include "app/EventLog.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/headless/HeadlessLoop.h"
#include "engine/platform/headless/InputScriptPlayer.h"
#include "engine/services/HeadlessDeviceServices.h"
#include "engine/store/SqliteStore.h"
#include "engine/store/StoreCommand.h"
#include "scenes/SceneList.h"

namespace app {

namespace {

// The store named by --save, else the one in the player's data folder. A file that was
// not a readable store has been kept aside: say where.
engine::SqliteOpenResult OpenStore(const Options& options) {
    auto opened =
        engine::SqliteStore::Open(options.save ? *options.save : engine::DefaultStorePath());
    if (opened.notice) std::cerr << "aerodash: " << *opened.notice << '\n';
    return opened;
}

std::string SceneNames(const engine::SceneRegistry& scenes) {
    return fmt::format("\"{}\"", fmt::join(scenes.Names(), "\", \""));
}

constexpr const char* kPackageIdentifier = "com.aerodash.game";

}  // namespace

int RunGame(const Options& options) {
    engine::SceneRegistry scenes;
    scenes::RegisterScenes(scenes);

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
    if (!options.headless) {
        std::cerr << "aerodash: this build has no window yet; playing headless\n";
    }

    auto opened = OpenStore(options);
    engine::Store& store = *opened.store;
    engine::HeadlessDeviceServices device(options.screen, options.gyro, kPackageIdentifier);
    engine::Engine engine(scenes, {.store = &store, .device = &device}, options.seed);

    std::optional<EventLog> events;
    if (options.events) {
        events.emplace(*options.events, engine);
        engine.SetSceneListener([&](const engine::Scene& s) { events->SceneLoaded(s.Name()); });
        store.SetWriteListener([&](const engine::StoreEntry& e) { events->StoreWritten(e); });
        store.SetDeleteAllListener([&] { events->StoreCleared(); });
        engine.GetLog().SetListener([&](std::string_view line) { events->LogLine(line); });
    } else {
        engine.GetLog().SetEcho(true);
    }
    if (opened.notice) engine.GetLog().Print(*opened.notice);

    engine.LoadScene(startScene);
    engine::InputScriptPlayer player(std::move(script), {});
    engine::HeadlessLimits limits{options.fps, options.seconds, options.frames};
    try {
        engine::RunHeadless(engine, limits, options.input ? &player : nullptr);
    } catch (const engine::InputScriptError& e) {
        std::cerr << "aerodash: --input: " << e.what() << '\n';
        return 3;
    }
    store.SetWriteListener({});
    store.SetDeleteAllListener({});
    return 0;
}

}  // namespace app
