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
        glm::vec3 v = glm::cross(n, u);
        auto first = static_cast<uint32_t>(mesh->positions.size());
        const std::array<glm::vec2, 4> corners{{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
        for (const glm::vec2& c : corners) {
            mesh->positions.push_back(0.5f * (n + c.x * u + c.y * v));
            mesh->normals.push_back(n);
            mesh->uvs.push_back({0.5f + 0.5f * c.x, 0.5f - 0.5f * c.y});
        }
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
            mesh->indices.push_back(first + i);
    }
    mesh->boundsMin = glm::vec3(-0.5f);
    mesh->boundsMax = glm::vec3(0.5f);
    return mesh;
}

}  // namespace desktop_testing
