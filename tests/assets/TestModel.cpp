/*
 * Holds the tables that describe the test model and turns them into binary glTF documents.
 * TestModelGlb writes meshes, then materials, then nodes, adding vertex and index data to the
 * Glb's binary chunk as it goes and linking everything by index. The loader tests compare their
 * results with the same tables, so a changed value reaches both sides, except where a test spells
 * out numbers or names itself. TriangleGlb is a separate minimal document for tests that need
 * something small to edit.
 */
#include "tests/assets/TestModel.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace assets_test {

namespace {

using nlohmann::json;

// Narrows the indices to T and picks the component type from its size, so the values must fit: up
// to 255 for uint8_t.
template <class T>
int Indices(Glb& glb, const std::vector<uint32_t>& indices) {
    return glb.Accessor(std::vector<T>(indices.begin(), indices.end()),
                        sizeof(T) == 1   ? kUnsignedByte
                        : sizeof(T) == 2 ? kUnsignedShort
                                         : kUnsignedInt,
                        "SCALAR");
}

json Primitive(Glb& glb, const WrittenPrimitive& p, int material) {
    json attributes = {{"POSITION", glb.Accessor(p.positions, kFloat, "VEC3")}};
    // Empty arrays leave the attribute out altogether, which is how a mesh without normals or uvs
    // is written.
    if (!p.normals.empty()) attributes["NORMAL"] = glb.Accessor(p.normals, kFloat, "VEC3");
    if (!p.uvs.empty()) attributes["TEXCOORD_0"] = glb.Accessor(p.uvs, kFloat, "VEC2");
    const int indices = p.indexType == kUnsignedByte    ? Indices<uint8_t>(glb, p.indices)
                        : p.indexType == kUnsignedShort ? Indices<uint16_t>(glb, p.indices)
                                                        : Indices<uint32_t>(glb, p.indices);
    return {{"attributes", attributes}, {"indices", indices}, {"material", material}};
}

// The node's material is not written here, as glTF keeps it on the primitive. The table's value
// must therefore match the material of the mesh it names.
json Node(const WrittenNode& n) {
    json node = {{"name", n.name}};
    if (n.mesh >= 0) node["mesh"] = n.mesh;
    if (n.asMatrix) {
        // Scale is applied first, then rotation, then translation, the order glTF defines for
        // separate values. Both glm and glTF store matrices by column, so the 16 floats can be
        // copied as they are.
        const glm::mat4 m = glm::translate(glm::mat4(1.0f), n.position) *
                            glm::mat4_cast(n.rotation) * glm::scale(glm::mat4(1.0f), n.scale);
        const float* v = glm::value_ptr(m);
        node["matrix"] = std::vector<float>(v, v + 16);
    } else {
        const glm::quat& r = n.rotation;
        node["translation"] = {n.position.x, n.position.y, n.position.z};
        // glTF stores a quaternion as x, y, z, w, while the glm::quat constructor used in the
        // table takes w first, so (1, 0, 0, 0) there means no rotation.
        node["rotation"] = {r.x, r.y, r.z, r.w};
        node["scale"] = {n.scale.x, n.scale.y, n.scale.z};
    }
    return node;
}

}  // namespace

const std::vector<WrittenNode>& TestNodes() {
    // Parents are positions in this list, -1 for a root, so inserting or moving a node means
    // renumbering them. "Marker" has scale -3 on x alone, giving its matrix the negative
    // determinant -27, so reading the pose back must recover a mirrored scale.
    static const std::vector<WrittenNode> nodes = {
        {"Propeller",
         2,
         {0.0f, 0.5f, 2.0f},
         glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)),
         {1.0f, 2.0f, 0.5f},
         1,
         1,
         true},
        {"Aircraft",
         -1,
         {1.0f, 2.0f, 3.0f},
         glm::angleAxis(glm::radians(30.0f), glm::normalize(glm::vec3(1, 1, 0))),
         {2.0f, 2.0f, 2.0f},
         -1,
         -1,
         false},
        {"Nose", 1, {0.0f, 0.0f, 1.5f}, glm::quat(1, 0, 0, 0), {1, 1, 1}, -1, -1, false},
        {"Body", 1, {0.0f, -0.25f, 0.0f}, glm::quat(1, 0, 0, 0), {1, 1, 1}, 0, 0, false},
        {"Marker", -1, {-5.0f, 0.0f, 0.0f}, glm::quat(1, 0, 0, 0), {-3, 3, 3}, -1, -1, true},
    };
    return nodes;
}

// ModelTest states the bounds of these meshes as plain numbers, so they must change together with
// the positions.
const std::vector<WrittenMesh>& TestMeshes() {
    static const std::vector<WrittenMesh> meshes = {
        {"Hull",
         {{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
           {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}},
           {{0, 0}, {1, 0}, {0, 1}},
           {0, 1, 2},
           kUnsignedByte},
          {{{-2, 0, 1}, {-1, 0, 1}, {-1, 3, 1}, {-2, 3, 1}},
           {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}},
           {{0, 0}, {1, 0}, {1, 1}, {0, 1}},
           {0, 1, 2, 0, 2, 3},
           kUnsignedShort}},
         0},
        {"Blade",
         {{{{0, 0, -0.5f}, {4, 0, -0.5f}, {4, 0.25f, 0.5f}}, {}, {}, {2, 1, 0}, kUnsignedInt}},
         1},
    };
    return meshes;
}

const std::vector<WrittenMaterial>& TestMaterials() {
    static const std::vector<WrittenMaterial> materials = {
        {"Paint", {0.2f, 0.4f, 0.6f, 0.8f}, {0.0f, 0.0f, 0.0f}, 0.25f},
        {"Glow", {1.0f, 0.9f, 0.1f, 1.0f}, {1.0f, 0.5f, 0.25f}, 0.9f},
    };
    return materials;
}

Glb TestModelGlb() {
    Glb glb;
    for (const WrittenMesh& mesh : TestMeshes()) {
        json primitives = json::array();
        for (const WrittenPrimitive& p : mesh.primitives)
            primitives.push_back(Primitive(glb, p, mesh.material));
        glb.doc["meshes"].push_back({{"name", mesh.name}, {"primitives", primitives}});
    }
    for (const WrittenMaterial& m : TestMaterials()) {
        const glm::vec4& c = m.baseColour;
        glb.doc["materials"].push_back(
            {{"name", m.name},
             {"pbrMetallicRoughness",
              {{"baseColorFactor", {c.r, c.g, c.b, c.a}}, {"roughnessFactor", m.roughness}}},
             {"emissiveFactor", {m.emission.r, m.emission.g, m.emission.b}}});
    }
    const auto& nodes = TestNodes();
    json roots = json::array();
    for (size_t i = 0; i < nodes.size(); ++i)
        glb.doc["nodes"].push_back(Node(nodes[i]));
    // Children are linked in a second pass because a parent can come later: "Propeller" is node 0
    // and its parent "Nose" is node 2. The result is roots 1 and 4, with nodes 2 and 3 under node
    // 1.
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].parent < 0)
            roots.push_back(i);
        else
            glb.doc["nodes"][static_cast<size_t>(nodes[i].parent)]["children"].push_back(i);
    }
    glb.doc["scenes"] = {{{"nodes", roots}}};
    glb.doc["scene"] = 0;
    return glb;
}

Glb TriangleGlb() {
    Glb glb;
    // Positions become accessor 0 and indices accessor 1. The broken files in ModelTest edit them
    // by those numbers, so this order must stay.
    const int positions =
        glb.Accessor(std::vector<glm::vec3>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, kFloat, "VEC3");
    const int indices = glb.Accessor(std::vector<uint16_t>{0, 1, 2}, kUnsignedShort, "SCALAR");
    glb.doc["meshes"] = {
        {{"primitives", {{{"attributes", {{"POSITION", positions}}}, {"indices", indices}}}}}};
    glb.doc["nodes"] = {{{"name", "Triangle"}, {"mesh", 0}}};
    return glb;
}

}  // namespace assets_test
