#include "app/Game.h"

#include <fmt/format.h>
#include <iostream>
#include <memory>

#include "app/Session.h"
#include "engine/assets/AssetRoot.h"
#include "engine/core/SceneRegistry.h"
#include "engine/platform/StorePath.h"
#include "engine/platform/headless/InputScript.h"
#include "engine/store/SqliteStore.h"
#include "engine/store/StoreCommand.h"
#include "scenes/SceneList.h"

namespace app {

namespace {

// The `save` command's store: one that cannot be had is an error (main reports it).
std::unique_ptr<engine::Store> OpenCommandStore(const std::filesystem::path& path) {
    auto opened = engine::SqliteStore::Open(path);
    if (opened.notice) std::cerr << "aerodash: " << *opened.notice << '\n';
    for (const std::string& warning : opened.warnings)
        std::cerr << "aerodash: " << warning << '\n';
    return std::move(opened.store);
}

std::string SceneNames(const engine::SceneRegistry& scenes) {
    return fmt::format("\"{}\"", fmt::join(scenes.Names(), "\", \""));
}

}  // namespace

int RunGame(const Options& options, const std::filesystem::path& executable) {
    auto scenes = std::make_unique<engine::SceneRegistry>();
    scenes::RegisterScenes(*scenes, {.developerPanel = options.developer});

    // Where the game is saved, without opening (or creating) the store.
    if (options.saveCommand == std::vector<std::string>{"where"}) {
        std::cout << options.SavePath(engine::DefaultStorePath()).string() << '\n';
        return 0;
    }
    if (!options.saveCommand.empty()) {
        return engine::RunStoreCommand(
            *OpenCommandStore(options.SavePath(engine::DefaultStorePath())), options.saveCommand,
            std::cout, std::cerr);
    }

    // Everything the player typed is checked before anything runs.
    int startScene = 0;
    if (options.scene) {
        auto index = scenes->IndexOf(*options.scene);
        if (!index) {
            std::cerr << fmt::format("aerodash: --scene: unknown scene \"{}\"; the scenes are {}\n",
                                     *options.scene, SceneNames(*scenes));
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
    // On a page Play does not return: the browser drops this stack without destructors and
    // the session lives on with the page.
    auto session =
        std::make_unique<Session>(options, std::move(scenes), engine::FindAssetRoot(executable),
                                  startScene, std::move(script));
    session->Play();
    return session->ExitCode();
}

}  // namespace app
