#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

// WCAG relative luminance of an sRGB colour, 0 (black) to 1 (white).
float RelativeLuminance(glm::vec3 srgb);
// WCAG contrast ratio, 1 to 21.
float ContrastRatio(glm::vec3 a, glm::vec3 b);
// Whichever of two inks reads better on the background.
glm::vec4 MoreContrasting(glm::vec3 background, const glm::vec4& a, const glm::vec4& b);

}  // namespace engine
