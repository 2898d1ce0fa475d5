#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/ImageDecode.h"

namespace engine {

// The colour image with the red of another image as its alpha, so that one texture fetch
// gives both (a surface's colour and its occlusion). The other image is sampled at the
// nearest pixel when its size differs.
Pixels WithAlphaFrom(Pixels colour, const Pixels& alpha);

// The first `count` channels (1 to 4) of every pixel, row by row, for a texture that keeps
// no more (a normal map's x and y).
std::vector<uint8_t> FirstChannels(const Pixels& image, int count);

}  // namespace engine
