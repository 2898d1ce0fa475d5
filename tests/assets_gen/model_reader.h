#pragma once

#include <tiny_gltf.h>
#include <filesystem>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace assets_test {

struct Triangle {
    glm::vec3 p[3];
    glm::vec3 n[3];
    glm::vec2 uv[3];
};

struct LoadedModel {
    bool loaded = false;
    std::string error;
    std::string warning;
    tinygltf::Model gltf;
};

LoadedModel load_glb(const std::filesystem::path& path);

// Index of the node called `name`, or -1.
int find_node(const tinygltf::Model& model, const std::string& name);
// Triangles of one node's mesh (or of every mesh under the scene root when
// node is -1), moved by the translations of the node and its ancestors.
std::vector<Triangle> triangles(const tinygltf::Model& model, int node = -1);

}  // namespace assets_test
