#include "engine/audio/AudioDevice.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Object.h"

namespace engine {

void AudioDevice::ReportPlayed(const AudioClip& clip, const Object& source) const {
    // The path is built only when someone listens: sounds play every frame.
    if (m_playListener) m_playListener(clip, source.Path());
}

void AudioDevice::SetGroupLevel(MixGroup group, float level) {
    if (!(level >= 0.0f && level <= 1.0f)) {
        throw std::invalid_argument("mix group " + std::to_string(static_cast<int>(group)) +
                                    ": level " + std::to_string(level) + " is not in 0..1");
    }
    m_levels[static_cast<size_t>(group)] = level;
}

}  // namespace engine
