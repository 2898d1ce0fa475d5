#pragma once

#include <vector>

#include "mesh.h"

namespace assetgen {

// One cross-section of a body lofted along z: a superellipse around `centre`
// (x, y) with half extents `radius`; squareness 0 is an ellipse, 1 nearly a box.
struct Ring {
    float z;
    glm::vec2 centre;
    glm::vec2 radius;
    float squareness = 0.0f;
};

// A closed body through the rings (ordered by z, either way). The texture wraps
// around it: the nose (highest z) at the rect's u0 edge, the tail at u1; the
// circumference starts on top, runs down the right side (+x) and back up the left
// across the rect's v range.
Mesh loft(const std::vector<Ring>& rings, int sides, glm::vec4 uv_rect);

// One spanwise station of a lifting surface: leading edge point, vector from the
// leading to the trailing edge, and the half-thickness vector (towards the top).
struct Station {
    glm::vec3 leading_edge;
    glm::vec3 chord;
    glm::vec3 up;
};

// A wing, tail plane, fin or blade with a cambered six-point section through the
// stations, closed at both ends. Each vertex's UV holds (0, its chord fraction),
// for Mesh::map_surface to spread over the texture.
Mesh panel(const std::vector<Station>& stations);

// A straight tube from a to b with end radii ra and rb (either may be 0 for a cone),
// closed at both ends. u runs around, v along; the caps are projected flat.
Mesh tube(glm::vec3 a, glm::vec3 b, float ra, float rb, int sides, float roll = 0.0f);

// An axis-aligned box with every face mapped to the full 0..1 texture square.
Mesh box(glm::vec3 lo, glm::vec3 hi);

// A convex polygon in the xy plane (counter-clockwise), extruded from z0 to z1.
Mesh prism(const std::vector<glm::vec2>& outline, float z0, float z1);

// A ring around the z axis: major radius R, tube radius r.
Mesh torus(float major, float minor, int segments, int sides);

}  // namespace assetgen
