#pragma once

#include "engine/physics/WorldShape.h"

namespace engine {

// Whether two shapes overlap or touch (surfaces within kTouchDistance), exactly for any
// rotation and scale.
bool Overlap(const WorldShape& a, const WorldShape& b);

}  // namespace engine
