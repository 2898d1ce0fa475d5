/*
 * Builds the desktop's window, device services and sound, and hands them with the renderer to the
 * frame loop. Attach comes before Run: it makes the renderer from the engine's assets, registers
 * it with the engine and keeps the pointers Run passes on. The engine and interface are not owned
 * here and must still exist while Run plays.
 */
#include "engine/platform/desktop/DesktopPlatform.h"

#include <stdexcept>

#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/platform/StorePath.h"
#include "engine/platform/desktop/DesktopLoop.h"
#include "engine/platform/openal/OpenAlAudioDevice.h"
#include "engine/platform/gles/GlesRenderer.h"
#include "engine/platform/gles/Screenshot.h"
#include "engine/ui/UiSystem.h"

namespace engine {

DesktopPlatform::DesktopPlatform(const WindowPlatformSettings& settings)
    : m_window(WindowSettings{settings.windowSize, true, settings.icon}),
      m_device(m_window, m_sensor, settings.packageIdentifier, settings.reportGyroscope,
               settings.safeArea),
      m_audio(MakeOpenAlAudioDevice(m_silenceReason)) {
    // Audio() dereferences m_audio, so a null from the factory must not stay.
    if (!m_audio) m_audio = std::make_unique<SilentAudioDevice>();
}

// Defined here, where GlesRenderer is a complete type: the header only declares it, and unique_ptr
// needs the whole type to delete it.
DesktopPlatform::~DesktopPlatform() = default;

std::filesystem::path DesktopPlatform::StorePath() const {
    return DefaultStorePath();
}

void DesktopPlatform::Attach(Engine& engine, UiSystem& ui) {
    m_engine = &engine;
    m_ui = &ui;
    m_renderer = std::make_unique<GlesRenderer>(engine.GetAssets());
    m_renderer->ShowFocus(ui.GetFocus());
    engine.AddSystem(*m_renderer);
}

void DesktopPlatform::Run(FrameStep& step) {
    if (!m_engine) throw std::logic_error("DesktopPlatform::Run before Attach");
    RunDesktop(*m_engine, {m_window, m_input, *m_renderer, *m_ui, &m_sensor}, step);
}

void DesktopPlatform::Screenshot(const std::filesystem::path& file) {
    WriteScreenshot(file, m_window.DrawableSize());
}

std::unique_ptr<Platform> MakeWindowPlatform(const WindowPlatformSettings& settings) {
    return std::make_unique<DesktopPlatform>(settings);
}

}  // namespace engine
