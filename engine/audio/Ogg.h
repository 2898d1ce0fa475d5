#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

// Decodes the bytes of an Ogg Vorbis file, mono or stereo, into a clip of 16-bit samples
// called name. Anything else throws AudioError naming the file (where) and what is wrong.
AudioClip DecodeOgg(std::span<const uint8_t> bytes, std::string name, const std::string& where);

}  // namespace engine
