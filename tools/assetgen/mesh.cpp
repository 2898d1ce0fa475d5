/*
 * Builds and reshapes triangle soups, where every three consecutive entries of the parallel
 * position, normal and UV arrays form one triangle. Adding a triangle fixes its winding and normal
 * at once, and the later operations keep the arrays in step.
 */
#include "mesh.h"

#include <algorithm>
#include <limits>

namespace assetgen {

void Mesh::add_triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 inside, glm::vec2 ua,
                        glm::vec2 ub, glm::vec2 uc) {
    glm::vec3 n = glm::cross(b - a, c - a);
    float len = glm::length(n);
    // The cross product's length is twice the area, so this drops near-zero triangles before the
    // division.
    if (len < 1e-7f) return;
    n /= len;
    // A negative dot product means the normal points towards the inside. With the inside at the
    // origin, (0,0,1), (0,1,1), (1,0,1) gives the normal (0,0,-1), so b and c swap, along with
    // their UVs, and it becomes (0,0,1).
    if (glm::dot(n, (a + b + c) / 3.0f - inside) < 0.0f) {
        std::swap(b, c);
        std::swap(ub, uc);
        n = -n;
    }
    positions.insert(positions.end(), {a, b, c});
    normals.insert(normals.end(), {n, n, n});
    uvs.insert(uvs.end(), {ua, ub, uc});
}

void Mesh::add_quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 inside,
                    glm::vec2 ua, glm::vec2 ub, glm::vec2 uc, glm::vec2 ud) {
    add_triangle(a, b, c, inside, ua, ub, uc);
    add_triangle(a, c, d, inside, ua, uc, ud);
}

void Mesh::append(const Mesh& other) {
    positions.insert(positions.end(), other.positions.begin(), other.positions.end());
    normals.insert(normals.end(), other.normals.begin(), other.normals.end());
    uvs.insert(uvs.end(), other.uvs.begin(), other.uvs.end());
}

void Mesh::translate(glm::vec3 offset) {
    for (auto& p : positions)
        p += offset;
}

Mesh Mesh::mirrored_x() const {
    Mesh m = *this;
    for (size_t i = 0; i < m.positions.size(); i += 3) {
        for (size_t k = i; k < i + 3; ++k) {
            m.positions[k].x = -m.positions[k].x;
            m.normals[k].x = -m.normals[k].x;
        }
        // Mirroring turns the winding inside out; swapping two corners restores it.
        std::swap(m.positions[i + 1], m.positions[i + 2]);
        // Normals need no swap, as the three of a triangle are equal.
        std::swap(m.uvs[i + 1], m.uvs[i + 2]);
    }
    return m;
}

void Mesh::set_uv(glm::vec2 uv) {
    std::fill(uvs.begin(), uvs.end(), uv);
}

void Mesh::map_surface(int span_axis, bool span_flip, glm::vec4 rect, bool span_along_u) {
    float lo = min_corner()[span_axis];
    // The minimum keeps a part with no extent along the axis from dividing by zero.
    float span = std::max(max_corner()[span_axis] - lo, 1e-6f);
    for (size_t i = 0; i < positions.size(); ++i) {
        float s = (positions[i][span_axis] - lo) / span;
        if (span_flip) s = 1.0f - s;
        // The chord fraction is read from the UV that is overwritten below, so this can run only
        // once per surface. For rect (0, 0, 0.5, 1), s 0.25 and chord 0.2 with the span down v, f
        // is (0.8, 0.25) and the UV (0.4, 0.25).
        float chord = uvs[i].y;
        glm::vec2 f = span_along_u ? glm::vec2(s, chord) : glm::vec2(1.0f - chord, s);
        uvs[i] = {rect.x + (rect.z - rect.x) * f.x, rect.y + (rect.w - rect.y) * f.y};
    }
}

glm::vec3 Mesh::min_corner() const {
    glm::vec3 lo(std::numeric_limits<float>::max());
    for (const auto& p : positions)
        lo = glm::min(lo, p);
    return lo;
}

glm::vec3 Mesh::max_corner() const {
    // lowest() is the most negative float; min() would be the smallest positive one.
    glm::vec3 hi(std::numeric_limits<float>::lowest());
    for (const auto& p : positions)
        hi = glm::max(hi, p);
    return hi;
}

glm::vec3 Mesh::area_centroid() const {
    glm::vec3 sum(0.0f);
    float total = 0.0f;
    for (size_t i = 0; i < positions.size(); i += 3) {
        const glm::vec3 &a = positions[i], &b = positions[i + 1], &c = positions[i + 2];
        float area = 0.5f * glm::length(glm::cross(b - a, c - a));
        sum += area * (a + b + c) / 3.0f;
        total += area;
    }
    // An empty mesh has no area and yields the origin.
    return total > 0.0f ? sum / total : glm::vec3(0.0f);
}

}  // namespace assetgen
