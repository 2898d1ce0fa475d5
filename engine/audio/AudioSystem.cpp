/*
 * Passes the frame's time and changes of pause on to the engine's audio device, keeping no state
 * itself.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {

void AudioSystem::AfterFrameTicks(Scene& scene, float frameTime) {
    scene.GetEngine().Audio().Update(frameTime);
}

void AudioSystem::PauseChanged(Engine& engine, bool paused) {
    engine.Audio().SetPaused(paused);
}

}  // namespace engine
