#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "tests/assets/Glb.h"

namespace assets_test {

// The model the loader tests read, described by the values it is written from.
struct WrittenNode {
    std::string name;
    int parent;
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 scale;
    int mesh;
    int material;
    bool asMatrix;  // written as one matrix rather than translation, rotation and scale
};

struct WrittenPrimitive {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;  // empty: none written
    std::vector<glm::vec2> uvs;      // empty: none written
    std::vector<uint32_t> indices;
    int indexType;  // kUnsignedByte, kUnsignedShort or kUnsignedInt
};

struct WrittenMesh {
    std::string name;
    std::vector<WrittenPrimitive> primitives;
    int material;
};

struct WrittenMaterial {
    std::string name;
    glm::vec4 baseColour;
    glm::vec3 emission;
    float roughness;
};

// Two roots: "Aircraft" (Body with the hull, Nose with the propeller below it) and a
// mirrored "Marker". The propeller is written before its parent; it and the marker are
// written as matrices. The hull has two primitives (uint8 and uint16 indices) with normals
// and uvs, the blade one with uint32 indices and neither.
const std::vector<WrittenNode>& TestNodes();
const std::vector<WrittenMesh>& TestMeshes();
const std::vector<WrittenMaterial>& TestMaterials();
Glb TestModelGlb();

// One node drawing one triangle indexed by uint16: the base the broken files start from.
Glb TriangleGlb();

}  // namespace assets_test
