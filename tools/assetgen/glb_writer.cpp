/*
 * Turns a model into the bytes of a .glb by growing two things side by side: a JSON document that
 * describes the scene, and one binary buffer with the vertex and index data. The constructor does
 * all the building: materials first, then a depth-first walk of the nodes that adds meshes,
 * accessors and buffer views as it meets them. The buffer's length is recorded after that walk,
 * when nothing more is appended. Then bytes() wraps both parts in the container's header and
 * chunks.
 */
#include "glb_writer.h"

#include <cstring>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace assetgen {

namespace {

using nlohmann::json;

// glTF takes these numbers from OpenGL's enums for component types and buffer targets, so the
// format fixes them.
constexpr int kFloat = 5126;
constexpr int kUnsignedShort = 5123;
constexpr int kUnsignedInt = 5125;
constexpr int kArrayBuffer = 34962;
constexpr int kElementArrayBuffer = 34963;

class GlbBuilder {
public:
    explicit GlbBuilder(const Model& model) {
        for (const auto& m : model.materials)
            doc_["materials"].push_back(material(m));
        add_node(model.root);
        doc_["asset"] = {{"version", "2.0"}, {"generator", "aerodash_assetgen"}};
        doc_["scene"] = 0;
        // The root is the first node added, so it has index 0.
        doc_["scenes"] = json::array({{{"nodes", {0}}}});
        doc_["buffers"] = json::array({{{"byteLength", bin_.size()}}});
    }

    std::vector<std::uint8_t> bytes() const {
        std::string text = doc_.dump();
        // Chunks in a .glb are aligned to 4 bytes; trailing spaces keep the JSON valid, as zero
        // bytes would not.
        while (text.size() % 4 != 0)
            text.push_back(' ');
        std::vector<std::uint8_t> out;
        // Writes the lowest byte first whatever the host's byte order, as the container requires.
        auto put32 = [&](std::uint32_t v) {
            for (int i = 0; i < 4; ++i)
                out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        };
        put32(0x46546C67u);  // "glTF"
        put32(2);
        // The total counts the 12-byte file header and an 8-byte header per chunk: 400 bytes of
        // JSON and 120 of data give 12 + 8 + 400 + 8 + 120 = 548.
        put32(static_cast<std::uint32_t>(12 + 8 + text.size() + 8 + bin_.size()));
        put32(static_cast<std::uint32_t>(text.size()));
        put32(0x4E4F534Au);  // "JSON"
        out.insert(out.end(), text.begin(), text.end());
        put32(static_cast<std::uint32_t>(bin_.size()));
        put32(0x004E4942u);  // "BIN"
        out.insert(out.end(), bin_.begin(), bin_.end());
        return out;
    }

private:
    static json material(const Material& m) {
        json j = {{"name", m.name},
                  {"pbrMetallicRoughness",
                   {{"baseColorFactor", m.base_color},
                    {"metallicFactor", m.metallic},
                    {"roughnessFactor", m.roughness}}}};
        // Fields equal to the glTF default are left out: no emission here, and opaque blending
        // below.
        if (m.emissive != std::array<double, 3>{0.0, 0.0, 0.0}) j["emissiveFactor"] = m.emissive;
        if (m.base_color[3] < 1.0) j["alphaMode"] = "BLEND";
        if (m.paint) j["extras"] = {{"paint", true}};
        return j;
    }

    // Returns the index of the node; children are added after their parent.
    int add_node(const Node& node) {
        // The index is the array's size before the push. Nothing between here and the push may add
        // a node, or the index would point at the wrong one; add_mesh does not.
        int index = static_cast<int>(doc_["nodes"].size());
        json j = {{"name", node.name}};
        if (node.translation != glm::vec3(0.0f)) {
            j["translation"] = {node.translation.x, node.translation.y, node.translation.z};
        }
        if (!node.primitives.empty()) j["mesh"] = add_mesh(node);
        doc_["nodes"].push_back(j);
        for (const auto& child : node.children) {
            int c = add_node(child);
            // The parent is looked up again for each child, because the recursion grows the array
            // and can move its elements.
            doc_["nodes"][index]["children"].push_back(c);
        }
        return index;
    }

    int add_mesh(const Node& node) {
        json primitives = json::array();
        for (const auto& p : node.primitives) {
            const Mesh& m = p.mesh;
            // Also guards add_vectors, which reads the first position to start the bounds.
            if (m.positions.empty()) throw std::runtime_error("empty mesh in node " + node.name);
            // The three arrays must be equally long, since one index selects from all of them.
            // Only positions get bounds, which glTF demands for that attribute.
            json attributes = {
                {"POSITION", add_vectors(m.positions, "VEC3", true)},
                {"NORMAL", add_vectors(m.normals, "VEC3", false)},
                {"TEXCOORD_0", add_vectors(m.uvs, "VEC2", false)},
            };
            // The material number is an index into the model's materials, which the constructor
            // wrote in the same order. Mode 4 is a plain triangle list.
            primitives.push_back({{"attributes", attributes},
                                  {"indices", add_indices(m.positions.size())},
                                  {"material", p.material},
                                  {"mode", 4}});
        }
        int index = static_cast<int>(doc_["meshes"].size());
        doc_["meshes"].push_back({{"name", node.name}, {"primitives", primitives}});
        return index;
    }

    // Copies a block into the buffer at the next multiple of 4 and returns its view's index. One
    // triangle takes 36 + 36 + 24 bytes of vertices and 6 of indices, ending at 102, so the next
    // view starts at 104; the padding is not part of either view's length.
    int add_view(const void* data, size_t size, int target) {
        while (bin_.size() % 4 != 0)
            bin_.push_back(0);
        size_t offset = bin_.size();
        bin_.resize(offset + size);
        std::memcpy(bin_.data() + offset, data, size);
        int index = static_cast<int>(doc_["bufferViews"].size());
        doc_["bufferViews"].push_back(
            {{"buffer", 0}, {"byteOffset", offset}, {"byteLength", size}, {"target", target}});
        return index;
    }

    template <typename V>
    int add_vectors(const std::vector<V>& values, const char* type, bool bounds) {
        int view = add_view(values.data(), values.size() * sizeof(V), kArrayBuffer);
        json accessor = {{"bufferView", view},
                         {"componentType", kFloat},
                         {"count", values.size()},
                         {"type", type}};
        if (bounds) {
            V lo = values.front(), hi = values.front();
            for (const auto& v : values) {
                lo = glm::min(lo, v);
                hi = glm::max(hi, v);
            }
            for (int i = 0; i < V::length(); ++i) {
                accessor["min"].push_back(lo[i]);
                accessor["max"].push_back(hi[i]);
            }
        }
        return push_accessor(accessor);
    }

    // Vertices are not shared between triangles, so the indices simply count 0, 1, 2 and so on.
    // 65535 vertices have 65534 as their highest index and still use 16 bits; one triangle more,
    // 65538, takes 32.
    int add_indices(size_t count) {
        json accessor = {{"count", count}, {"type", "SCALAR"}};
        if (count <= 65536) {
            std::vector<std::uint16_t> idx(count);
            for (size_t i = 0; i < count; ++i)
                idx[i] = static_cast<std::uint16_t>(i);
            accessor["bufferView"] = add_view(idx.data(), count * 2, kElementArrayBuffer);
            accessor["componentType"] = kUnsignedShort;
        } else {
            std::vector<std::uint32_t> idx(count);
            for (size_t i = 0; i < count; ++i)
                idx[i] = static_cast<std::uint32_t>(i);
            accessor["bufferView"] = add_view(idx.data(), count * 4, kElementArrayBuffer);
            accessor["componentType"] = kUnsignedInt;
        }
        return push_accessor(accessor);
    }

    int push_accessor(json accessor) {
        int index = static_cast<int>(doc_["accessors"].size());
        doc_["accessors"].push_back(std::move(accessor));
        return index;
    }

    json doc_ = json::object();
    // Only grows while building: views already recorded hold offsets into it.
    std::vector<std::uint8_t> bin_;
};

}  // namespace

std::vector<std::uint8_t> encode_glb(const Model& model) {
    return GlbBuilder(model).bytes();
}

}  // namespace assetgen
