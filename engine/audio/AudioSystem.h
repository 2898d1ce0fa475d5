#pragma once

#include "engine/core/EngineSystem.h"

namespace engine {

// Keeps the engine's audio device on the frame clock, after the frame ticks, so a sound
// started in a frame ends on the frame a wait for its length does.
// A pause of the game pauses the device.
class AudioSystem final : public EngineSystem {
public:
    void AfterFrameTicks(Scene& scene, float frameTime) override;
    void PauseChanged(Engine& engine, bool paused) override;
};

}  // namespace engine
