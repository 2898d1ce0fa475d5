/*
 * Answers questions about a whole model by walking its node tree recursively from the root.
 */
#include "model.h"

namespace assetgen {

namespace {

size_t count_triangles(const Node& node) {
    size_t n = 0;
    for (const auto& p : node.primitives)
        n += p.mesh.triangle_count();
    for (const auto& c : node.children)
        n += count_triangles(c);
    return n;
}

// A parent comes before its children, the order in which encode_glb numbers nodes, so a name's
// position here equals its node index there.
void collect_names(const Node& node, std::vector<std::string>& names) {
    names.push_back(node.name);
    for (const auto& c : node.children)
        collect_names(c, names);
}

}  // namespace

size_t Model::triangle_count() const {
    return count_triangles(root);
}

std::vector<std::string> Model::node_names() const {
    std::vector<std::string> names;
    collect_names(root, names);
    return names;
}

}  // namespace assetgen
