#pragma once

#include <cstdint>

namespace engine {

// The clock the behaviours read. Frame time is the real (capped) or virtual time of the
// current frame; the fixed step is what every physics tick advances.
struct Time {
    static constexpr float kFixedStep = 0.02f;

    float frameTime = 0.0f;
    float runningTime = 0.0f;  // sum of frame times since the engine started
    uint64_t frameCount = 0;

    float FrameTime() const { return frameTime; }
    float FixedStep() const { return kFixedStep; }
    float RunningTime() const { return runningTime; }
};

}  // namespace engine
