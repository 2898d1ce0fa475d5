#pragma once

namespace engine {

class DesktopInput;
class DesktopWindow;
class Engine;
class FrameStep;
class GlesRenderer;
class MotionSensor;
class UiSystem;

// What the loop drives each frame.
struct DesktopParts {
    DesktopWindow& window;
    DesktopInput& input;
    GlesRenderer& renderer;
    UiSystem& ui;
    MotionSensor* sensor = nullptr;  // gravity, once the game switched it on
};

// SDL's loop: plays frame by frame on the real clock until the window is closed or `step`
// says the game is done. Each frame: SDL's events into the engine's input, the drawable's
// size to the renderer and the interface, the step (capped frame time), then the frame is
// shown.
void RunDesktop(Engine& engine, const DesktopParts& parts, FrameStep& step);

}  // namespace engine
