/*
 * Compares colours by luminance to choose the more readable of two inks; alpha plays no part in
 * the choice.
 */
#include "engine/ui/Contrast.h"

#include <algorithm>
#include <cmath>

namespace engine {

float RelativeLuminance(glm::vec3 srgb) {
    auto linear = [](float v) {
        // Undoes the sRGB encoding, since the weights below apply to linear light.
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(srgb.r) + 0.7152f * linear(srgb.g) + 0.0722f * linear(srgb.b);
}

float ContrastRatio(glm::vec3 a, glm::vec3 b) {
    const float la = RelativeLuminance(a), lb = RelativeLuminance(b);
    // The added 0.05 keeps black from dividing by zero: white on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

glm::vec4 MoreContrasting(glm::vec3 background, const glm::vec4& a, const glm::vec4& b) {
    // A tie goes to the first ink.
    return ContrastRatio(background, glm::vec3(a)) >= ContrastRatio(background, glm::vec3(b)) ? a
                                                                                              : b;
}

}  // namespace engine
