#pragma once

#include <array>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace engine {

// Surfaces this close count as touching, and touching counts as overlapping: float
// positions far down the track carry errors of this order.
inline constexpr float kTouchDistance = 1e-4f;

// A convex volume in world space: the points within `radius` of the core, the
// parallelepiped center ± axes[0] ± axes[1] ± axes[2]. A box has radius 0 (its axes are
// the half extents, sheared if a parent's scale and rotation shear it); a sphere's core is
// its centre (axes all zero); a capsule's core is its segment (axes[0] only).
struct WorldShape {
    glm::vec3 center{0.0f};
    std::array<glm::vec3, 3> axes{};
    float radius = 0.0f;

    // The core's point farthest along `direction`, relative to the centre.
    glm::vec3 CoreSupport(const glm::vec3& direction) const {
        glm::vec3 p(0.0f);
        for (const glm::vec3& axis : axes)
            p += glm::dot(axis, direction) >= 0.0f ? axis : -axis;
        return p;
    }
};

struct Aabb {
    glm::vec3 min;
    glm::vec3 max;

    bool Overlaps(const Aabb& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y &&
               min.z <= o.max.z && o.min.z <= max.z;
    }
};

// Widened by the touch distance, so the broad phase keeps every pair the exact test accepts.
inline Aabb AabbOf(const WorldShape& s) {
    glm::vec3 extent(s.radius + kTouchDistance);
    for (const glm::vec3& axis : s.axes)
        extent += glm::abs(axis);
    return {s.center - extent, s.center + extent};
}

}  // namespace engine
