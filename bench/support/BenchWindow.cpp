/*
 * Builds the engine on the members declared ahead of it, so the window, store, audio, device and
 * assets it points to exist before it does.
 */
#include "bench/support/BenchWindow.h"

namespace bench {

BenchWindow::BenchWindow(const engine::SceneRegistry& scenes,
                         const std::filesystem::path& assetRoot, uint32_t seed, bool draw)
    : m_window({.size = kScreen, .vsync = false, .icon = {}}),
      m_device(m_window, m_sensor, "com.aerodash.bench", false),
      m_assets(assetRoot),
      m_engine(scenes, {&m_store, &m_audio, &m_device, &m_assets}, seed),
      m_systems(m_engine, m_window.DrawableSize()) {
    if (draw) {
        // Without a renderer the pointer stays null, and Frame steps without showing.
        m_renderer = std::make_unique<engine::GlesRenderer>(m_assets);
        m_renderer->SetViewport(m_window.DrawableSize());
        m_engine.AddSystem(*m_renderer);
    }
}

}  // namespace bench
