#pragma once

#include "engine/assets/ImageDecode.h"

namespace engine {

// The next smaller level of an image's mipmap chain: each side halved (rounded down, never
// below 1), each pixel the mean of the up to 2x2 pixels it covers, rounded to nearest.
Pixels HalfImage(const Pixels& image);

}  // namespace engine
