#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "bench/support/BenchWindow.h"
#include "engine/core/SceneRegistry.h"
#include "game/run/Autopilot.h"

namespace bench {

// The game's own scenes drawn in a bench window, flown by the autopilot. Its store holds what
// the menu writes before a run: past the tutorial, the first aircraft, Normal (the autopilot
// keeps flying); a bench sets more before `Load`.
class WindowedGame {
public:
    WindowedGame(const std::filesystem::path& assetRoot, uint32_t seed);

    BenchWindow& Window() { return m_window; }

    void Load(std::string_view scene) { m_window.Engine().LoadScene(scene); }
    // One frame, the autopilot's step first, drawn into the back buffer.
    void Step();

private:
    engine::SceneRegistry m_scenes;
    BenchWindow m_window;
    game::Autopilot m_pilot;
};

}  // namespace bench
