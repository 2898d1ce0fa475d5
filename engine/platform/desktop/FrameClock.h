#pragma once

#include <SDL.h>

namespace engine {

// Real time from SDL's performance counter, in seconds since the clock was made.
class FrameClock {
public:
    // A frame longer than this (a stall, a dragged window) counts as this long, so the
    // game never leaps.
    static constexpr float kMaxFrameTime = 0.1f;

    FrameClock() : m_start(SDL_GetPerformanceCounter()) {}

    double Now() const {
        return static_cast<double>(SDL_GetPerformanceCounter() - m_start) /
               static_cast<double>(SDL_GetPerformanceFrequency());
    }

private:
    Uint64 m_start;
};

}  // namespace engine
