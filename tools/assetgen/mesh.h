#pragma once

#include <glm/glm.hpp>
#include <vector>

namespace assetgen {

// A flat-shaded triangle soup: every triangle owns its three vertices and carries
// its face normal, which gives the faceted low-poly look without smoothing groups.
// Triangles are stored counter-clockwise seen from outside, with the normal equal to
// normalize(cross(b - a, c - a)) in the coordinates as written.
struct Mesh {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;

    size_t triangle_count() const { return positions.size() / 3; }

    // Adds the triangle wound so that its normal points away from `inside`, a point
    // known to lie within the solid; degenerate slivers are dropped.
    void add_triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 inside, glm::vec2 ua = {},
                      glm::vec2 ub = {}, glm::vec2 uc = {});
    // Two triangles a-b-c and a-c-d of a planar or nearly planar quad.
    void add_quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 inside,
                  glm::vec2 ua = {}, glm::vec2 ub = {}, glm::vec2 uc = {}, glm::vec2 ud = {});
    void append(const Mesh& other);
    void translate(glm::vec3 offset);
    // The mirror image across the plane x = 0, still wound outwards.
    Mesh mirrored_x() const;
    // Every vertex maps to `uv`: parts painted in one flat colour of the texture.
    void set_uv(glm::vec2 uv);
    // Maps a lifting surface whose UVs hold (0, chord fraction) onto a texture
    // rectangle (u0, v0, u1, v1): the span runs across the part's extent along
    // `span_axis` (from its low end, or its high end when flipped). With
    // `span_along_u` the span runs along u and the chord down v, leading edge at v0;
    // otherwise the span runs down v and the chord along u, leading edge at u1.
    void map_surface(int span_axis, bool span_flip, glm::vec4 rect, bool span_along_u);

    glm::vec3 min_corner() const;
    glm::vec3 max_corner() const;
    // Centroid of the surface, each triangle weighted by its area.
    glm::vec3 area_centroid() const;
};

}  // namespace assetgen
