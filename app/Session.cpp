/*
 * Puts together the platform, store, assets and engine of one run, plays it and winds it up. The
 * constructor connects the parts and loads the first scene. Play then gives the session to the
 * platform, which drives it through Step, and the harness decides there whether the run goes on.
 * Close ends the run, called from Step when the run is over or from Play when the platform stopped
 * first; m_closed keeps it from happening twice.
 */
#include "app/Session.h"

#include <fmt/format.h>
#include <iostream>

#include "app/Dump.h"
#include "engine/assets/AssetSource.h"
#include "engine/assets/ImageDecode.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/gles/FontGlyphs.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/platform/headless/InputScript.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/ElementLookup.h"
#include "game/outside/AdSettings.h"
#include "scenes/AircraftPrefabs.h"
#include "scenes/SoundMix.h"

namespace app {

namespace {

constexpr const char* kPackageIdentifier = "com.aerodash.game";
constexpr const char* kWindowIcon = "icons/hicolor/64x64/apps/aerodash.png";

// Headless runs use options.screen even when it was not typed, 1080x1920 by default, while a
// window falls back to kWindowSize. The --safe-area check in ParseCommandLine makes the same
// choice, so the two must change together.
std::unique_ptr<engine::Platform> MakePlatform(const Options& options,
                                               const std::filesystem::path& assetRoot) {
    if (options.headless) {
        return std::make_unique<engine::HeadlessPlatform>(engine::HeadlessSettings{
            options.fps, options.screen, options.gyro, kPackageIdentifier, options.safeArea});
    }
    // The window wears its icon from the moment it opens, before there is a platform to
    // ask: a desktop window's assets are the folder's files.
    engine::FolderAssetSource files(assetRoot);
    // The platform gets the address of this local, which is valid only until the function returns.
    const engine::Pixels icon =
        engine::DecodePng(files.Read(kWindowIcon), files.Where(kWindowIcon));
    return engine::MakeWindowPlatform({options.screenGiven ? options.screen : kWindowSize,
                                       kPackageIdentifier, options.gyro, &icon, options.safeArea});
}

// The game's store: the one named by --save, else the platform's own or the file in the
// player's data folder; when none can be had the game plays on values in memory and says so.
// Gives the lines the game must log once it runs.
std::unique_ptr<engine::Store> OpenGameStore(const Options& options, engine::Platform& platform,
                                             std::vector<std::string>& lines) {
    // Without --save the platform's own store is tried first, and a null result leads on to the
    // file. With --save that step is skipped, so the named file is the one used. Only a StoreError
    // falls back to memory; other exceptions end the setup.
    try {
        if (!options.save) {
            if (auto own = platform.OpenStore(lines)) return own;
        }
        auto opened = engine::SqliteStore::Open(options.SavePath(platform.StorePath()));
        lines = std::move(opened.warnings);
        return std::move(opened.store);
    } catch (const engine::StoreError& error) {
        return std::make_unique<engine::MemoryStore>(
            fmt::format("The game cannot use its settings store: {}. Progress is not being saved.",
                        error.what()));
    }
}

// The platform's sound, at the game's levels.
engine::AudioDevice& Mixed(engine::AudioDevice& audio) {
    // Returns the device it was given, so the levels can be set inside the constructor's
    // initialiser list, before the engine receives the device.
    scenes::ApplySoundMix(audio);
    return audio;
}

}  // namespace

// Members are built in the order in which the class declares them, not in the order of this list.
// OpenGameStore fills m_storeWarnings while m_store is being built, so the warnings must be
// declared before the store, and the options and platform before both uses of them.
Session::Session(Options options, std::unique_ptr<engine::SceneRegistry> scenes,
                 const std::filesystem::path& assetRoot, int startScene,
                 std::vector<engine::ScriptAction> script)
    : m_options(std::move(options)),
      m_scenes(std::move(scenes)),
      // The platform comes first: the engine is given its device and its sound.
      m_platform(MakePlatform(m_options, assetRoot)),
      m_store(OpenGameStore(m_options, *m_platform, m_storeWarnings)),
      m_assets(m_platform->OpenAssets(assetRoot)),
      m_engine(*m_scenes,
               {.store = m_store.get(),
                .audio = &Mixed(m_platform->Audio()),
                .device = &m_platform->Device(),
                .assets = &m_assets},
               m_options.seed),
      m_systems(m_engine, m_options.screen),
      m_storeSystem(*m_store),
      m_player(
          std::move(script),
          [this](std::string_view name) {
              // The name is looked up when the script asks, so the answer is where the element
              // lies at that moment. Without a scene or a matching element there is no position.
              engine::Scene* scene = m_engine.CurrentScene();
              engine::Object* element =
                  scene ? engine::FindElement(*scene, name, Screen()) : nullptr;
              return element ? engine::ElementCentre(*element, Screen()) : std::nullopt;
          },
          [this] { return Screen(); }),
      m_harness(m_engine,
                {.seconds = m_options.seconds,
                 .frames = m_options.frames,
                 .script = m_options.input ? &m_player : nullptr,
                 .untilScriptEnds = m_options.headless,
                 .screenshot = m_options.screenshot,
                 .screenshotAt = m_options.screenshotAt.value_or(0.0),
                 .beforeFrame =
                     [this](double) {
                         if (m_options.autopilot) m_autopilot.BeforeFrame(m_engine);
                     }},
                [this](const std::filesystem::path& file) { m_platform->Screenshot(file); }) {
    // The prefabs, systems and listeners from here on are set up before LoadScene, so they are
    // ready when the first scene is built.
    scenes::RegisterAircraftPrefabs(m_assets);
    m_engine.AddSystem(m_storeSystem);
    m_ads.emplace(m_engine, game::AdSettings::Configuration());
    engine::Store& store = *m_store;
    engine::AudioDevice& audio = m_platform->Audio();
    if (m_options.events) {
        // The log joins the engine before the first LoadScene, or that scene would be missing from
        // the record. The listeners below use m_events without a test because they are set only in
        // this branch.
        m_events.emplace(*m_options.events, m_engine);
        m_engine.AddSystem(*m_events);
        store.SetWriteListener([this](const engine::StoreEntry& e) { m_events->StoreWritten(e); });
        store.SetDeleteAllListener([this] { m_events->StoreCleared(); });
        m_engine.GetLog().SetListener([this](std::string_view line) { m_events->LogLine(line); });
        m_systems.ui.GetFocus().SetMoveListener(
            [this](const engine::Button& b) { m_events->FocusMoved(b.GetObject().Path()); });
        audio.SetPlayListener([this](const engine::AudioClip& clip, std::string_view source) {
            m_events->SoundPlayed(clip.Name(), source);
        });
    } else {
        // Without an event record the log is echoed; with one, its lines go to the record through
        // the listener instead.
        m_engine.GetLog().SetEcho(true);
    }
    // Told once as it changes; the interface shows it for as long as it holds.
    store.SetNoticeListener([this](const std::string& notice) {
        // An empty notice means that the earlier one no longer holds, which is not worth a line in
        // the log.
        if (!notice.empty()) m_engine.GetLog().Print(notice);
    });
    // The listener was set after the store opened, so a notice that the store already has is
    // printed here. The warnings waited too: the store opens before the engine and its log exist.
    // Both come after the log's listener is set, so they reach the event record.
    if (!store.Notice().empty()) m_engine.GetLog().Print(store.Notice());
    for (const std::string& warning : m_storeWarnings)
        m_engine.GetLog().Print(warning);
    if (!m_platform->SilenceReason().empty()) {
        m_engine.GetLog().Print("no sound card, playing silent: " + m_platform->SilenceReason());
    }
    m_engine.LoadScene(startScene);
    m_platform->Attach(m_engine, m_systems.ui);
}

Session::~Session() {
    // These listeners use the event log and the engine through `this`. They are removed before the
    // members are destroyed, so that a late store write or focus move cannot call into a part that
    // is already gone.
    m_store->SetWriteListener({});
    m_store->SetDeleteAllListener({});
    m_systems.ui.GetFocus().SetMoveListener({});
    m_store->SetNoticeListener({});
}

glm::vec2 Session::Screen() const {
    // Read from the interface at each call and not from the options, so it follows a change of
    // size.
    return glm::vec2(m_systems.ui.ScreenSize());
}

void Session::Play() {
    m_platform->Run(*this);
    // The player closed the window.
    if (!m_closed) Close();
}

bool Session::Step(const engine::FrameTime& frame) {
    // A platform that asks for another frame after the end gets false again, and nothing runs.
    if (m_closed) return false;
    try {
        if (m_harness.Step(frame)) return true;
    } catch (const engine::InputScriptError& e) {
        std::cerr << "aerodash: --input: " << e.what() << '\n';
        // Tells a script that failed during play from one that could not be loaded, for which
        // RunGame returns 2. The run still goes through Close, so its dump is written.
        m_exitCode = 3;
    }
    Close();
    return false;
}

void Session::Close() {
    m_closed = true;
    // Finish is skipped after a failed input script, whose exit code is already set.
    if (m_exitCode == 0) m_harness.Finish();
    // The dump shows where the run stopped, a failed input script included.
    if (m_options.dump && m_engine.CurrentScene())
        WriteDump(*m_options.dump, *m_engine.CurrentScene(), m_systems.ui.ScreenSize(),
                  m_systems.ui.GetFocus(), engine::FontGlyphs::Interface(m_assets));
    m_store->DurablePoint();  // exit is a durable point
}

}  // namespace app
