#pragma once

namespace engine {
class AudioDevice;
}

namespace scenes {

// The game's mix: the music carried clearly over the engine's drone, the effects on top
// and the interface's clicks soft.
void ApplySoundMix(engine::AudioDevice& device);

}  // namespace scenes
