#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/platform/desktop/DesktopDeviceServices.h"
#include "engine/platform/desktop/DesktopInput.h"
#include "engine/platform/desktop/DesktopWindow.h"
#include "engine/platform/desktop/MotionSensor.h"
#include "engine/platform/gles/GlesRenderer.h"
#include "engine/platform/headless/Harness.h"
#include "engine/platform/headless/InputScriptPlayer.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/TestEngine.h"

namespace desktop_testing {

// A real window playing one scene built by the test, with the interface and the renderer
// as the game has them, over the test asset folder. The scene is built on the first frame.
class WindowGame {
public:
    explicit WindowGame(std::function<void(engine::Scene&)> build,
                        engine::WindowSettings settings = {});

    engine::Engine& Engine() { return m_game.Engine(); }
    engine::Scene& Scene() { return m_game.Scene(); }
    engine::DesktopWindow& Window() { return m_window; }
    engine::DeviceServices& Device() { return m_device; }
    engine::GlesRenderer& Renderer() { return m_renderer; }
    engine::UiSystem& Ui() { return m_ui; }

    // Plays in the window through the game's harness; returns the frames run.
    int64_t Run(const engine::HarnessSettings& run);
    // A script whose tap-ui finds the running scene's elements at the current screen size.
    engine::InputScriptPlayer Script(const std::string& text);

private:
    engine::DesktopWindow m_window;
    engine::MotionSensor m_sensor;
    engine::DesktopDeviceServices m_device;
    engine::SilentAudioDevice m_audio;
    engine::Assets m_assets;
    testing_support::TestEngine m_game;
    engine::UiSystem m_ui;
    engine::GlesRenderer m_renderer;  // after the window: it needs the context
    engine::DesktopInput m_input;
};

}  // namespace desktop_testing
