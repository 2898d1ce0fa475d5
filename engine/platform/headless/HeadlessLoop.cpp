/*
 * Plays the engine without a platform object, on a clock computed from the frame number and with
 * no waiting between frames. Limits are tested before input, hook and frame, so a limit of 0 runs
 * nothing.
 */
#include "engine/platform/headless/HeadlessLoop.h"

#include "engine/core/Engine.h"
#include "engine/platform/headless/InputScriptPlayer.h"

namespace engine {

int64_t RunHeadless(Engine& engine, const HeadlessLimits& limits, InputScriptPlayer* script,
                    const std::function<void(double time)>& beforeFrame) {
    const double step = 1.0 / limits.fps;
    const bool untilScriptEnds = !limits.seconds && !limits.frames && script;
    int64_t frame = 0;
    for (;;) {
        // The clock counts frames in double, so long runs keep exact frame times.
        double time = static_cast<double>(frame) * step;
        if (limits.frames && frame >= *limits.frames) break;
        if (limits.seconds && time >= *limits.seconds - 1e-9) break;
        if (script) script->Apply(time, engine.GetInput());
        if (beforeFrame) beforeFrame(time);
        engine.Frame(static_cast<float>(step));
        ++frame;
        // Tested after the frame, so the one that received the last action, or the lift of a last
        // tap, is still run and counted.
        if (untilScriptEnds && script->Finished()) break;
    }
    return frame;
}

}  // namespace engine
