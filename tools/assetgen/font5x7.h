#pragma once

#include <string>

#include "draw.h"

namespace assetgen {

// The digits of a tiny 5x7 bitmap font as one shape: `text` (digits only) with its
// top-left corner at `origin`, each font pixel `cell` wide, one blank column
// between digits.
Sdf digits_shape(const std::string& text, glm::vec2 origin, float cell);
// Size in pixels of `text` drawn with digits_shape.
glm::vec2 digits_size(const std::string& text, float cell);

}  // namespace assetgen
