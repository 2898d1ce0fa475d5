/*
 * Joins a real window, its input, the interface and the renderer to a test engine, and plays them
 * through the desktop loop. Members are built in the order the class declares them, so the devices
 * and assets exist before the game that is given pointers to them.
 */
#include "tests/desktop/support/WindowGame.h"

#include "engine/platform/desktop/DesktopLoop.h"
#include "engine/platform/gles/Screenshot.h"
#include "engine/platform/headless/InputScript.h"
#include "engine/ui/ElementLookup.h"
#include "tests/desktop/support/TestAssets.h"

namespace desktop_testing {

WindowGame::WindowGame(std::function<void(engine::Scene&)> build, engine::WindowSettings settings)
    : m_window(settings),
      m_device(m_window, m_sensor, "com.aerodash.test", false),
      m_assets(TestAssetRoot()),
      m_game(std::move(build), {.audio = &m_audio, .device = &m_device, .assets = &m_assets}),
      m_renderer(m_assets) {
    m_game.Engine().AddSystem(m_ui);
    m_renderer.ShowFocus(m_ui.GetFocus());
    m_game.Engine().AddSystem(m_renderer);
}

int64_t WindowGame::Run(const engine::HarnessSettings& run) {
    // The drawable size is asked for when a picture is taken, so it is the window's size at that
    // moment.
    engine::Harness harness(Engine(), run, [this](const std::filesystem::path& file) {
        engine::WriteScreenshot(file, m_window.DrawableSize());
    });
    engine::RunDesktop(Engine(), {m_window, m_input, m_renderer, m_ui, &m_sensor}, harness);
    harness.Finish();
    return harness.Frames();
}

// Names are looked up when the player asks, in the scene current at that time; no scene or no such
// element gives an empty result. The functions hold this object's address, so the player must not
// outlive it.
engine::InputScriptPlayer WindowGame::Script(const std::string& text) {
    return engine::InputScriptPlayer(
        engine::ParseInputScript(text, "test script"),
        [this](std::string_view name) {
            engine::Scene* scene = Engine().CurrentScene();
            engine::Object* element =
                scene ? engine::FindElement(*scene, name, m_ui.ScreenSize()) : nullptr;
            return element ? engine::ElementCentre(*element, m_ui.ScreenSize()) : std::nullopt;
        },
        [this] { return glm::vec2(m_ui.ScreenSize()); });
}

}  // namespace desktop_testing
