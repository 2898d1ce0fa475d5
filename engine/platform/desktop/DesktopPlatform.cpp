#include "engine/platform/desktop/DesktopPlatform.h"

#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/platform/desktop/audio/OpenAlAudioDevice.h"
#include "engine/platform/gles/GlesRenderer.h"

namespace engine {

DesktopPlatform::DesktopPlatform(const DesktopSettings& settings)
    : m_window(WindowSettings{settings.windowSize, true, settings.icon}),
      m_device(m_window, m_sensor, settings.packageIdentifier, settings.reportGyroscope),
      m_audio(MakeOpenAlAudioDevice(m_silenceReason)) {
    if (!m_audio) m_audio = std::make_unique<SilentAudioDevice>();
}

DesktopPlatform::~DesktopPlatform() = default;

int64_t DesktopPlatform::Play(Engine& engine, UiSystem& ui, const DesktopRun& run) {
    m_renderer = std::make_unique<GlesRenderer>(engine.GetAssets());
    engine.AddSystem(*m_renderer);
    return RunDesktop(engine, {m_window, m_input, *m_renderer, ui, &m_sensor}, run);
}

}  // namespace engine
