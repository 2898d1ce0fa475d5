/*
 * Turns a checked box size into three world half-axes.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

void BoxCollider::SetSize(const glm::vec3& size) {
    CheckDimension("size.x", size.x);
    CheckDimension("size.y", size.y);
    CheckDimension("size.z", size.z);
    // Stored after all three checks, so no size is left half changed.
    m_size = size;
}

WorldShape BoxCollider::Shape() const {
    const Placement p = WorldPlacement();
    WorldShape shape{p.center};
    // A size of 2 at scale 3 gives a half-axis of length 3.
    for (int i = 0; i < 3; ++i)
        shape.axes[i] = p.axes[i] * (0.5f * m_size[i]);
    return shape;
}

}  // namespace engine
