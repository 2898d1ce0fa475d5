/*
 * Plays the game by repeating one frame until a quit request or the step itself ends it. The order
 * within a frame matters: events become input against the last measured sizes, the sizes are
 * measured again, and only then are held touches, gravity, interface and renderer brought up to
 * date for the step. The engine and the parts are borrowed by reference, so they must outlive the
 * call.
 */
#include "engine/platform/desktop/DesktopLoop.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/platform/desktop/DesktopInput.h"
#include "engine/platform/desktop/DesktopWindow.h"
#include "engine/platform/desktop/FrameClock.h"
#include "engine/platform/desktop/MotionSensor.h"
#include "engine/platform/gles/GlesRenderer.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void RunDesktop(Engine& engine, const DesktopParts& parts, FrameStep& step) {
    Input& input = engine.GetInput();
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
    for (;;) {
        const double now = clock.Now();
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
        // Leaves only after the queue is drained and before the step, so the frame in which the
        // player quits is neither played nor shown.
        if (quit) break;
        // Hidden, minimised or unfocused, the game pauses; the run waits for its player.
        engine.SetInBackground(parts.input.InBackground());
        // The events may have resized the window or toggled full screen, so the sizes are read
        // again before touches are placed or anything is drawn by them.
        measure();
        parts.input.EndFrame(space, input);
        // A stall of 2.5 s reaches the step as a frame of 0.1 s, while the time passed beside it
        // stays the real, uncapped one.
        const float frameTime =
            std::min(static_cast<float>(now - previous), FrameClock::kMaxFrameTime);
        previous = now;
        if (parts.sensor) parts.sensor->Sample(frameTime, input.gravity);

        parts.ui.SetScreenSize(space.drawable.x, space.drawable.y);
        parts.renderer.SetViewport(space.drawable);
        if (!step.Step({now, frameTime})) break;
        parts.window.Present();
    }
}

}  // namespace engine
