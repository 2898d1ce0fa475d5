#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

namespace engine {

class DesktopInput;
class DesktopWindow;
class Engine;
class GlesRenderer;
class InputScriptPlayer;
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

// How long to play and what to record, as the command line asked.
struct DesktopRun {
    std::optional<double> seconds{};  // real seconds
    std::optional<int64_t> frames{};
    InputScriptPlayer* script = nullptr;  // its actions are applied by real elapsed time
    std::optional<std::filesystem::path> screenshot{};
    double screenshotAt = 0.0;  // seconds; the screenshot is of the first frame at or after it
    // Runs after the frame's input is sampled and the script applied, before the frame
    // (a built-in pilot giving its input), with the real elapsed time.
    std::function<void(double time)> beforeFrame{};
};

// Plays frame by frame on the real clock until the window is closed or a limit passes;
// with a screenshot and no limit, until the screenshot is written. Each frame: SDL's
// events into the input, the script's due actions, the drawable's size to the renderer and
// the interface, beforeFrame, the engine's frame (capped frame time), the screenshot if
// due, then the frame is shown. Returns the frames run. Throws std::runtime_error when the
// run ends before the screenshot it was asked for, and InputScriptError from the script.
int64_t RunDesktop(Engine& engine, const DesktopParts& parts, const DesktopRun& run);

}  // namespace engine
