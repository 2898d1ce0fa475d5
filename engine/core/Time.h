#pragma once

#include <cstdint>

namespace engine {

// The clocks the behaviours read. The game clock is the real (capped) or virtual time of
// the current frame times the time scale, which a pause sets to 0: physics, sequences, run
// logic and sound follow it. The unscaled clock goes on during a pause, for what the
// interface animates then (a pause's count-down, an advert's). The fixed step is what every
// physics tick advances.
struct Time {
    static constexpr float kFixedStep = 0.02f;

    float frameTime = 0.0f;          // game clock
    float unscaledFrameTime = 0.0f;  // real or virtual time of the frame
    float timeScale = 1.0f;
    float runningTime = 0.0f;          // sum of game-clock frame times since the engine started
    float unscaledRunningTime = 0.0f;  // sum of real or virtual frame times
    uint64_t frameCount = 0;

    float FrameTime() const { return frameTime; }
    float UnscaledFrameTime() const { return unscaledFrameTime; }
    float FixedStep() const { return kFixedStep; }
    float RunningTime() const { return runningTime; }
    float UnscaledRunningTime() const { return unscaledRunningTime; }
};

}  // namespace engine
