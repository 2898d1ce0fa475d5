/*
 * Loads binary glTF files and flattens their node trees into plain triangle lists that tests can
 * measure. A load reports failure through its result, not by throwing, so callers check it before
 * asking for triangles. The walk starts at the scene's roots and adds up translations only;
 * rotations and scales of nodes are not applied.
 */
#include "model_reader.h"

#include <functional>

namespace assets_test {

namespace {

// Elements are read back to back from the returned pointer, so T must match the stored component
// type and the data must be tightly packed.
template <typename T>
const T* accessor_data(const tinygltf::Model& m, int index) {
    const auto& a = m.accessors.at(index);
    const auto& v = m.bufferViews.at(a.bufferView);
    return reinterpret_cast<const T*>(m.buffers.at(v.buffer).data.data() + v.byteOffset +
                                      a.byteOffset);
}

glm::vec3 translation_of(const tinygltf::Node& n) {
    if (n.translation.size() != 3) return glm::vec3(0.0f);
    return glm::vec3(n.translation[0], n.translation[1], n.translation[2]);
}

void mesh_triangles(const tinygltf::Model& m, const tinygltf::Node& node, glm::vec3 offset,
                    std::vector<Triangle>& out) {
    if (node.mesh < 0) return;
    for (const auto& prim : m.meshes.at(node.mesh).primitives) {
        const float* pos = accessor_data<float>(m, prim.attributes.at("POSITION"));
        const float* nor = accessor_data<float>(m, prim.attributes.at("NORMAL"));
        const float* tex = accessor_data<float>(m, prim.attributes.at("TEXCOORD_0"));
        const auto& idx_acc = m.accessors.at(prim.indices);
        // Indices may be 16 or 32 bits wide; both are widened to size_t here.
        auto index = [&](size_t i) -> size_t {
            if (idx_acc.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT) {
                return accessor_data<std::uint16_t>(m, prim.indices)[i];
            }
            return accessor_data<std::uint32_t>(m, prim.indices)[i];
        };
        // A trailing group of fewer than three indices is dropped: a count of 7 gives triangles at
        // 0 and 3.
        for (size_t i = 0; i + 2 < idx_acc.count; i += 3) {
            Triangle t;
            for (int k = 0; k < 3; ++k) {
                size_t v = index(i + static_cast<size_t>(k));
                t.p[k] = glm::vec3(pos[3 * v], pos[3 * v + 1], pos[3 * v + 2]) + offset;
                t.n[k] = glm::vec3(nor[3 * v], nor[3 * v + 1], nor[3 * v + 2]);
                t.uv[k] = glm::vec2(tex[2 * v], tex[2 * v + 1]);
            }
            out.push_back(t);
        }
    }
}

}  // namespace

LoadedModel load_glb(const std::filesystem::path& path) {
    LoadedModel result;
    tinygltf::TinyGLTF loader;
    result.loaded =
        loader.LoadBinaryFromFile(&result.gltf, &result.error, &result.warning, path.string());
    return result;
}

int find_node(const tinygltf::Model& model, const std::string& name) {
    for (size_t i = 0; i < model.nodes.size(); ++i) {
        if (model.nodes[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

std::vector<Triangle> triangles(const tinygltf::Model& model, int node) {
    std::vector<Triangle> out;
    std::function<void(int, glm::vec3)> visit = [&](int i, glm::vec3 offset) {
        const auto& n = model.nodes.at(i);
        offset += translation_of(n);
        // A chosen node contributes its own mesh but not its children's; the walk still goes on
        // below it.
        if (node < 0 || i == node) mesh_triangles(model, n, offset, out);
        for (int c : n.children)
            visit(c, offset);
    };
    // glTF may leave the default scene unset, read as -1; the first scene is then used.
    for (int root : model.scenes.at(model.defaultScene < 0 ? 0 : model.defaultScene).nodes) {
        visit(root, glm::vec3(0.0f));
    }
    return out;
}

}  // namespace assets_test
