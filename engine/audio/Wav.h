#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

// Decodes the bytes of a RIFF WAVE file of 16-bit PCM, mono or stereo (plain or extensible
// format header) into a clip called name. Anything else throws AudioError naming the file
// (where) and what is wrong with it.
AudioClip DecodeWav(std::span<const uint8_t> bytes, std::string name, const std::string& where);

}  // namespace engine
