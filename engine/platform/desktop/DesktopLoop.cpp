#include "engine/platform/desktop/DesktopLoop.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/platform/desktop/DesktopInput.h"
#include "engine/platform/desktop/DesktopWindow.h"
#include "engine/platform/desktop/FrameClock.h"
#include "engine/platform/desktop/MotionSensor.h"
#include "engine/platform/gles/GlesRenderer.h"
#include "engine/platform/gles/Screenshot.h"
#include "engine/platform/headless/InputScriptPlayer.h"
#include "engine/ui/UiSystem.h"

namespace engine {

int64_t RunDesktop(Engine& engine, const DesktopParts& parts, const DesktopRun& run) {
    Input& input = engine.GetInput();
    const bool limited = run.seconds || run.frames;
    bool shot = !run.screenshot;
    // A minimised window has no pixels: the last size it had stands until it comes back.
    PointerSpace space;
    auto measure = [&] {
        glm::ivec2 window = parts.window.Size(), drawable = parts.window.DrawableSize();
        if (window.x > 0 && window.y > 0 && drawable.x > 0 && drawable.y > 0) {
            space = {window, drawable};
        }
    };
    measure();
    FrameClock clock;
    double previous = 0.0;
    int64_t frame = 0;
    for (;;) {
        const double now = clock.Now();
        if (run.frames && frame >= *run.frames) break;
        if (run.seconds && now >= *run.seconds) break;

        parts.input.BeginFrame(input);
        bool quit = false;
        for (SDL_Event event; SDL_PollEvent(&event);) {
            switch (parts.input.Handle(event, space, input)) {
                case DesktopInput::Request::Quit:
                    quit = true;
                    break;
                case DesktopInput::Request::ToggleFullscreen:
                    parts.window.ToggleFullscreen();
                    break;
                case DesktopInput::Request::None:
                    break;
            }
        }
        if (quit) break;
        measure();
        parts.input.EndFrame(space, input);
        const float frameTime =
            std::min(static_cast<float>(now - previous), FrameClock::kMaxFrameTime);
        previous = now;
        if (parts.sensor) parts.sensor->Sample(frameTime, input.gravity);
        if (run.script) run.script->Apply(now, input);

        parts.ui.SetScreenSize(space.drawable.x, space.drawable.y);
        parts.renderer.SetViewport(space.drawable);
        if (run.beforeFrame) run.beforeFrame(now);
        engine.Frame(frameTime);
        ++frame;
        if (!shot && now >= run.screenshotAt) {
            WriteScreenshot(*run.screenshot, space.drawable);
            shot = true;
        }
        parts.window.Present();
        if (shot && run.screenshot && !limited) break;
    }
    if (!shot) {
        throw std::runtime_error(
            fmt::format("the run ended after {:.2f} s, before the screenshot due at {} s",
                        clock.Now(), run.screenshotAt));
    }
    return frame;
}

}  // namespace engine
