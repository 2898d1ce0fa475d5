#include "engine/audio/AudioDevice.h"

#include "engine/core/Object.h"

namespace engine {

void AudioDevice::ReportPlayed(const AudioClip& clip, const Object& source) const {
    // The path is built only when someone listens: sounds play every frame.
    if (m_playListener) m_playListener(clip, source.Path());
}

}  // namespace engine
