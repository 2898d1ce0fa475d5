#pragma once

#include <filesystem>

#include "engine/audio/AudioClip.h"

namespace engine {

// Loads a RIFF WAVE file of 16-bit PCM, mono or stereo (plain or extensible format
// header); the clip is named after the file's stem. Anything else throws AudioError
// naming the file and what is wrong with it.
AudioClip LoadWav(const std::filesystem::path& path);

}  // namespace engine
