#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

#include "engine/platform/Platform.h"

namespace engine {

class InputScriptPlayer;

// How long to play and what to record, as the command line or a test asks.
struct HarnessSettings {
    std::optional<double> seconds{};  // of the platform's clock
    std::optional<int64_t> frames{};
    InputScriptPlayer* script = nullptr;  // its actions are applied by the platform's time
    // With neither limit, stop once the script is played out (else play until closed).
    bool untilScriptEnds = false;
    std::optional<std::filesystem::path> screenshot{};
    double screenshotAt = 0.0;  // seconds; the screenshot is of the first frame at or after it
    // Runs after the script's actions, before the engine's frame (a built-in pilot giving
    // its input), with the frame's time.
    std::function<void(double time)> beforeFrame{};
};

// The test surface around the engine's frame: the platform calls Step once per frame and the
// harness applies the frame and second limits, the input script, the built-in pilot and the
// screenshot. With a screenshot and no limit it stops once the screenshot is written.
class Harness final : public FrameStep {
public:
    // Writes the frame just drawn to a PNG file (a platform's Screenshot).
    using ScreenshotWriter = std::function<void(const std::filesystem::path& file)>;

    Harness(Engine& engine, HarnessSettings settings, ScreenshotWriter screenshot = {});

    bool Step(const FrameTime& frame) override;

    int64_t Frames() const { return m_frames; }
    // Throws std::runtime_error when the run ended before the screenshot it was asked for.
    void Finish() const;

private:
    Engine& m_engine;
    HarnessSettings m_settings;
    ScreenshotWriter m_screenshot;
    int64_t m_frames = 0;
    double m_lastTime = 0.0;
    bool m_shot;
    bool m_done = false;
};

}  // namespace engine
