/*
 * Turns a sphere collider into a world shape whose core is a single point, so the radius alone
 * carries the scale.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

namespace engine {

void SphereCollider::SetRadius(float radius) {
    CheckDimension("radius", radius);
    m_radius = radius;
}

WorldShape SphereCollider::Shape() const {
    const Placement p = WorldPlacement();
    // Axis lengths of 1, 2 and 3 turn a radius of 0.5 into 1.5.
    const float scale =
        std::max({glm::length(p.axes[0]), glm::length(p.axes[1]), glm::length(p.axes[2])});
    return {p.center, {}, m_radius * scale};
}

}  // namespace engine
