/*
 * Runs one engine frame per call from the platform and decides when the run is over. Step tests
 * the stopping conditions first, then applies script input, the background change and the hook,
 * runs the engine and takes the screenshot. Finish belongs after the run.
 */
#include "engine/platform/headless/Harness.h"

#include <optional>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/platform/headless/InputScriptPlayer.h"

namespace engine {

// m_shot means that no screenshot is outstanding, so it starts true when none was asked for. It
// reads m_settings because the parameter has been moved from by then.
Harness::Harness(Engine& engine, HarnessSettings settings, ScreenshotWriter screenshot)
    : m_engine(engine),
      m_settings(std::move(settings)),
      m_screenshot(std::move(screenshot)),
      m_shot(!m_settings.screenshot) {
    if (m_settings.screenshot && !m_screenshot) {
        throw std::invalid_argument("a screenshot was asked of a run that has no surface");
    }
}

bool Harness::Step(const FrameTime& frame) {
    const HarnessSettings& s = m_settings;
    if (m_done) return false;
    if (s.frames && m_frames >= *s.frames) return false;
    // The tolerance absorbs rounding: a limit of 1 s at 60 fps runs frames 0 to 59 even if frame
    // 60 comes out just under 1.0.
    if (s.seconds && frame.time >= *s.seconds - 1e-9) return false;
    m_lastTime = frame.time;
    if (s.script) {
        s.script->Apply(frame.time, m_engine.GetInput());
        if (std::optional<bool> background = s.script->TakeBackground())
            m_engine.SetInBackground(*background);
    }
    if (s.beforeFrame) s.beforeFrame(frame.time);
    m_engine.Frame(frame.delta);
    ++m_frames;
    if (!m_shot && frame.time >= s.screenshotAt) {
        m_screenshot(*s.screenshot);
        m_shot = true;
    }
    const bool limited = s.seconds || s.frames;
    // m_done takes effect at the next Step, since this frame has already run.
    if (!limited && s.screenshot && m_shot) m_done = true;
    if (!limited && s.untilScriptEnds && s.script && s.script->Finished()) m_done = true;
    return true;
}

void Harness::Finish() const {
    if (m_shot) return;
    throw std::runtime_error(
        fmt::format("the run ended after {:.2f} s, before the screenshot due at {} s", m_lastTime,
                    m_settings.screenshotAt));
}

}  // namespace engine
