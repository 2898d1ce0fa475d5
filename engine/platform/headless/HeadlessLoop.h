#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace engine {

class Engine;
class InputScriptPlayer;

struct HeadlessLimits {
    int fps = 60;
    std::optional<double> seconds;
    std::optional<int64_t> frames;
};

// Runs frames on a virtual clock of 1/fps seconds until a limit is reached or, with
// neither limit, until the input script has been played out (forever without a script).
// `beforeFrame` runs after input is applied, before each frame; returns the frames run.
int64_t RunHeadless(Engine& engine, const HeadlessLimits& limits, InputScriptPlayer* script,
                    const std::function<void(double time)>& beforeFrame = {});

}  // namespace engine
