/*
 * Computes two cube meshes for tests to draw. One is built face by face with four vertices each,
 * 24 in all, because corners shared between faces could not keep flat normals; the other has eight
 * vertices and a fixed index list. Each call makes a new mesh.
 */
#include "tests/desktop/support/CubeMesh.h"

#include <array>

#include <glm/geometric.hpp>

namespace desktop_testing {

std::shared_ptr<const engine::Mesh> CubeMesh() {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "cube";
    const std::array<glm::vec3, 6> normals{
        {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}}};
    for (const glm::vec3& n : normals) {
        // Two axes across the face; their cross product is the normal.
        glm::vec3 u = n.x != 0.0f ? glm::vec3(0, 0, n.x) : glm::vec3(n.y + n.z, 0, 0);
        // For n = (0, 1, 0), u is (1, 0, 0) and v is (0, 0, -1), and u cross v gives n again. The
        // corners therefore run anticlockwise seen from outside.
        glm::vec3 v = glm::cross(n, u);
        // Taken before the corners are added, so it is the index of this face's first vertex.
        auto first = static_cast<uint32_t>(mesh->positions.size());
        const std::array<glm::vec2, 4> corners{{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
        for (const glm::vec2& c : corners) {
            mesh->positions.push_back(0.5f * (n + c.x * u + c.y * v));
            mesh->normals.push_back(n);
            // The second coordinate is flipped: c.y = -1 gives 1 and c.y = 1 gives 0.
            mesh->uvs.push_back({0.5f + 0.5f * c.x, 0.5f - 0.5f * c.y});
        }
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
            mesh->indices.push_back(first + i);
    }
    mesh->boundsMin = glm::vec3(-0.5f);
    mesh->boundsMax = glm::vec3(0.5f);
    return mesh;
}

std::shared_ptr<const engine::Mesh> SharedCornerCubeMesh() {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "shared-corner cube";
    // Corner i is at x, y, z = -0.5 or 0.5 by its bits 0, 1 and 2.
    for (int i = 0; i < 8; ++i) {
        // Corner 5 has bits 0 and 2 set, so it is at (0.5, -0.5, 0.5).
        glm::vec3 corner(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f);
        mesh->positions.push_back(corner);
        mesh->normals.push_back(glm::normalize(corner));
    }
    // Two triangles per face, wound outwards.
    mesh->indices = {1, 3, 7, 1, 7, 5, 0, 4, 6, 0, 6, 2, 2, 6, 7, 2, 7, 3,
                     0, 1, 5, 0, 5, 4, 4, 5, 7, 4, 7, 6, 0, 2, 3, 0, 3, 1};
    mesh->boundsMin = glm::vec3(-0.5f);
    mesh->boundsMax = glm::vec3(0.5f);
    return mesh;
}

}  // namespace desktop_testing
