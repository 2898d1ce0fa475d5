/*
 * Unrolls a mesh into separate triangles whose three corners share one normal and one pair of uv
 * gradients. Corners go through the index list when there is one and straight to the positions
 * otherwise. A triangle without area still yields its three vertices, with a zero normal and zero
 * gradients.
 */
#include "engine/platform/gles/FacetVertices.h"

#include <array>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine {

std::vector<FacetVertex> FacetVertices(const Mesh& mesh) {
    const size_t corners = mesh.indices.empty() ? mesh.positions.size() : mesh.indices.size();
    auto index = [&](size_t corner) {
        return mesh.indices.empty() ? corner : static_cast<size_t>(mesh.indices[corner]);
    };
    std::vector<FacetVertex> vertices;
    vertices.reserve(corners);
    // Corners left over at the end are dropped: 7 corners make 2 triangles.
    for (size_t first = 0; first + 2 < corners; first += 3) {
        const std::array<size_t, 3> at{index(first), index(first + 1), index(first + 2)};
        const glm::vec3 p0 = mesh.positions[at[0]];
        const glm::vec3 e1 = mesh.positions[at[1]] - p0;
        const glm::vec3 e2 = mesh.positions[at[2]] - p0;
        const glm::vec3 across = glm::cross(e1, e2);
        const float area2 = glm::dot(across, across);  // zero for a degenerate triangle
        glm::vec4 normal(0.0f, 0.0f, 0.0f, 1.0f);
        glm::vec3 uGradient(0.0f), vGradient(0.0f);
        if (area2 > 0.0f) {
            glm::vec3 n = across / std::sqrt(area2);
            glm::vec3 side(0.0f);
            for (size_t i : at)
                side += mesh.normals.empty() ? glm::vec3(0.0f) : mesh.normals[i];
            const float d = glm::dot(n, side);
            // d is 0 when the mesh has no normals or they cancel out against the facet; n then
            // keeps the direction its winding gives.
            normal = glm::vec4(d < 0.0f ? -n : n, d == 0.0f ? 1.0f : 0.0f);
            if (!mesh.uvs.empty()) {
                // The vectors in the facet whose dot product with e1 and e2 gives the change
                // of u (and v) along them.
                const glm::vec2 d1 = mesh.uvs[at[1]] - mesh.uvs[at[0]];
                const glm::vec2 d2 = mesh.uvs[at[2]] - mesh.uvs[at[0]];
                // With e1 = (2, 0, 0) and e2 = (0, 1, 0), across is (0, 0, 2), area2 is 4 and
                // along1 is (0.5, 0, 0): its dot product is 1 with e1 and 0 with e2. A u that
                // grows by 1 along e1 so gets a gradient of 0.5 per unit.
                const glm::vec3 along1 = glm::cross(e2, across) / area2;
                const glm::vec3 along2 = glm::cross(across, e1) / area2;
                uGradient = along1 * d1.x + along2 * d2.x;
                vGradient = along1 * d1.y + along2 * d2.y;
            }
        }
        for (size_t i : at) {
            vertices.push_back({mesh.positions[i], mesh.uvs.empty() ? glm::vec2(0.0f) : mesh.uvs[i],
                                normal, uGradient, vGradient});
        }
    }
    return vertices;
}

}  // namespace engine
