/*
 * Describes a capsule in world space as a centre segment plus a radius, from sizes checked when
 * set.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
    CheckDimension("radius", radius);
    m_radius = radius;
}

void CapsuleCollider::SetHeight(float height) {
    CheckDimension("height", height);
    m_height = height;
}

WorldShape CapsuleCollider::Shape() const {
    const Placement p = WorldPlacement();
    const int along = static_cast<int>(direction);
    const glm::vec3 axis = p.axes[along];
    const float axisScale = glm::length(axis);
    const float radius = m_radius * std::max(glm::length(p.axes[(along + 1) % 3]),
                                             glm::length(p.axes[(along + 2) % 3]));
    // The height includes the caps: height 2 and radius 0.5 at scale 1 leave 0.5 each way; at
    // scale 2 across, the radius is 1 and the segment 0.
    const float halfSegment = std::max(0.5f * m_height * axisScale - radius, 0.0f);
    WorldShape shape{p.center, {}, radius};
    // Skipped at zero scale, where 0 / 0 would put NaN in the axis.
    if (axisScale > 0.0f) shape.axes[0] = axis * (halfSegment / axisScale);
    return shape;
}

}  // namespace engine
