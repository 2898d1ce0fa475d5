#include "scenes/SoundMix.h"

#include "engine/audio/AudioDevice.h"

namespace scenes {

void ApplySoundMix(engine::AudioDevice& device) {
    device.SetGroupLevel(engine::MixGroup::Effects, 0.8f);
    device.SetGroupLevel(engine::MixGroup::Music, 1.0f);
    // The drone plays all run long: well under the music.
    device.SetGroupLevel(engine::MixGroup::Engine, 0.15f);
    device.SetGroupLevel(engine::MixGroup::Interface, 0.45f);
}

}  // namespace scenes
