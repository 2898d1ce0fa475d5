#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include <glm/vec2.hpp>

#include "app/EngineSystems.h"
#include "engine/assets/Assets.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneRegistry.h"
#include "engine/platform/desktop/DesktopDeviceServices.h"
#include "engine/platform/desktop/DesktopWindow.h"
#include "engine/platform/desktop/MotionSensor.h"
#include "engine/platform/gles/GlesRenderer.h"
#include "engine/store/MemoryStore.h"

namespace bench {

// An engine with the scenes of a registry in a 540x960 window, with no sound card and a store
// in memory; its frames drawn by the renderer and shown at once (no vsync), or with `draw`
// false only stepped.
class BenchWindow {
public:
    static constexpr glm::ivec2 kScreen{540, 960};
    static constexpr float kFrameTime = 1.0f / 60.0f;

    BenchWindow(const engine::SceneRegistry& scenes, const std::filesystem::path& assetRoot,
                uint32_t seed, bool draw);

    engine::Engine& Engine() { return m_engine; }
    engine::Assets& Assets() { return m_assets; }
    engine::MemoryStore& Store() { return m_store; }
    engine::GlesRenderer* Renderer() { return m_renderer.get(); }
    glm::ivec2 DrawableSize() const { return m_window.DrawableSize(); }

    // One frame of kFrameTime, drawn into the back buffer.
    void Step() { m_engine.Frame(kFrameTime); }
    // What was drawn, shown.
    void Show() { m_window.Present(); }
    void Frame() {
        Step();
        if (m_renderer) Show();
    }

private:
    engine::DesktopWindow m_window;
    engine::MotionSensor m_sensor;
    engine::DesktopDeviceServices m_device;
    engine::SilentAudioDevice m_audio;
    engine::MemoryStore m_store;
    engine::Assets m_assets;
    engine::Engine m_engine;
    app::EngineSystems m_systems;
    std::unique_ptr<engine::GlesRenderer> m_renderer;
};

}  // namespace bench
