#pragma once

#include <array>
#include <string>
#include <vector>

#include "mesh.h"

namespace assetgen {

// Materials carry flat factors only: the engine binds textures by asset path, and
// `paint` marks the material that takes an aircraft's paint-scheme texture.
struct Material {
    std::string name;
    std::array<double, 4> base_color{1.0, 1.0, 1.0, 1.0};
    std::array<double, 3> emissive{0.0, 0.0, 0.0};
    double metallic = 0.0;
    double roughness = 0.85;
    bool paint = false;
};

struct Primitive {
    Mesh mesh;
    int material = 0;
};

struct Node {
    std::string name;
    glm::vec3 translation{0.0f};
    std::vector<Primitive> primitives;
    std::vector<Node> children;
};

// A scene of one root node with its subtree, as written to a .glb file.
struct Model {
    Node root;
    std::vector<Material> materials;

    size_t triangle_count() const;
    // Every node name, depth first from the root.
    std::vector<std::string> node_names() const;
};

}  // namespace assetgen
