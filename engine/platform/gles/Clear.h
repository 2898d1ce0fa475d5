#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

// Clears the whole drawable to a colour, depth included: the least a frame can draw, which
// the window benchmark takes as its baseline.
void ClearDrawable(glm::ivec2 size, const glm::vec4& colour);

}  // namespace engine
