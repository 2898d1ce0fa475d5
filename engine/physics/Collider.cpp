/*
 * Supplies the world placement and the size check that the collider shapes share.
 */
#include "engine/physics/Collider.h"

#include <cmath>
#include <stdexcept>

#include <fmt/format.h>
#include <glm/mat4x4.hpp>

#include "engine/core/Object.h"

namespace engine {

Collider::Placement Collider::WorldPlacement() const {
    const glm::mat4 m = GetObject().GetTransform().WorldMatrix();
    // w = 1 applies the translation; the matrix columns are the local axes carried to world space,
    // scale included.
    return {glm::vec3(m * glm::vec4(center, 1.0f)),
            {glm::vec3(m[0]), glm::vec3(m[1]), glm::vec3(m[2])}};
}

void Collider::CheckDimension(std::string_view name, float value) const {
    // isfinite also turns away NaN; zero passes.
    if (std::isfinite(value) && value >= 0.0f) return;
    throw std::invalid_argument(fmt::format("{} on \"{}\": {} must be a finite number >= 0, got {}",
                                            ClassName(), GetObject().Path(), name, value));
}

}  // namespace engine
