#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/EngineSystems.h"
#include "app/EventLog.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneRegistry.h"
#include "engine/platform/Platform.h"
#include "engine/platform/headless/Harness.h"
#include "engine/platform/headless/InputScriptPlayer.h"
#include "engine/services/ads/AdsClient.h"
#include "engine/store/Store.h"
#include "engine/store/StoreSystem.h"
#include "game/run/Autopilot.h"

namespace app {

// One game as it plays: its platform, store, assets and engine, and the test surface around
// the engine's frame, all in one object the platform's loop reaches. A page's loop returns
// to the browser between frames, so none of this may live on the stack of the code that
// starts it.
class Session final : public engine::FrameStep {
public:
    // Opens the platform (headless or the window), the store and the assets; the game starts
    // in `startScene` with the input script `script`.
    Session(Options options, std::unique_ptr<engine::SceneRegistry> scenes,
            const std::filesystem::path& assetRoot, int startScene,
            std::vector<engine::ScriptAction> script);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Hands the session to the platform's loop. On a page the call does not return: the
    // browser plays the frames, and the session lives as long as the page.
    void Play();
    // One frame of the harness; once the game is done, the closing work (the dump, the store's
    // durable point) and false.
    bool Step(const engine::FrameTime& frame) override;
    // The process exit code once the game is done.
    int ExitCode() const { return m_exitCode; }

private:
    void Close();
    // The interface's size: the window's drawable once it is open.
    glm::vec2 Screen() const;

    const Options m_options;
    const std::unique_ptr<engine::SceneRegistry> m_scenes;
    const std::unique_ptr<engine::Platform> m_platform;
    std::vector<std::string> m_storeWarnings;
    const std::unique_ptr<engine::Store> m_store;
    engine::Assets m_assets;
    engine::Engine m_engine;
    EngineSystems m_systems;
    engine::StoreSystem m_storeSystem;
    std::optional<engine::AdsClient> m_ads;  // made once the store system runs before it
    std::optional<EventLog> m_events;
    engine::InputScriptPlayer m_player;
    game::Autopilot m_autopilot;
    engine::Harness m_harness;
    int m_exitCode = 0;
    bool m_closed = false;
};

}  // namespace app
