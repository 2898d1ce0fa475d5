#pragma once

#include <memory>
#include <string>

#include <emscripten/html5.h>
#include <glm/vec2.hpp>

#include "engine/platform/Platform.h"
#include "engine/platform/web/WebDeviceServices.h"
#include "engine/platform/web/WebInput.h"

namespace engine {

class GlesRenderer;

// The game in a browser page: WebGL2 on the page's canvas (its CSS size times the device's
// pixel ratio, at most 2, and the page's safe area, followed on resize and rotation), the page's
// input, the browser's animation frames driving the step. A hidden page pauses the game and brings
// the store to a durable point.
class WebPlatform final : public Platform {
public:
    // Throws std::runtime_error when the page has no WebGL2.
    explicit WebPlatform(const WindowPlatformSettings& settings);
    ~WebPlatform() override;

    DeviceServices& Device() override { return m_device; }
    AudioDevice& Audio() override { return *m_audio; }
    const std::string& SilenceReason() const override { return m_silenceReason; }
    std::filesystem::path StorePath() const override;
    // The page's localStorage: the browser keeps it across reloads, unlike the page's files.
    std::unique_ptr<Store> OpenStore(std::vector<std::string>& warnings) override;

    void Attach(Engine& engine, UiSystem& ui) override;
    // Plays a frame at each of the browser's animation frames until the game is done. Does
    // not return: the browser drops the caller's stack, running no destructors, so the step
    // and what it reaches must not live there.
    void Run(FrameStep& step) override;
    void Screenshot(const std::filesystem::path& file) override;

private:
    static void OnFrame(void* platform);
    // One frame of the game; false once it is done.
    bool Frame();
    // Hidden, the game pauses and its store reaches a durable point.
    static EM_BOOL VisibilityChanged(int type, const EmscriptenVisibilityChangeEvent* event,
                                     void* platform);
    // The page is being left: a durable point.
    static void Leaving(void* platform);
    void Measure();

    WebInput m_input;
    WebDeviceServices m_device;
    std::string m_silenceReason;
    std::unique_ptr<AudioDevice> m_audio;
    int m_context = 0;
    glm::ivec2 m_drawable{1, 1};
    Engine* m_engine = nullptr;
    UiSystem* m_ui = nullptr;
    FrameStep* m_step = nullptr;
    double m_start = 0.0;
    double m_previous = 0.0;
    bool m_hidden = false;
    bool m_wasHidden = false;  // since the last frame
    std::unique_ptr<GlesRenderer> m_renderer;
};

}  // namespace engine
