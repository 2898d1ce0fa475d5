/*
 * Decodes a binary glTF file held in memory into a Model, refusing with an AssetError what it
 * cannot represent. tinygltf parses the container first, with callbacks that keep it away from
 * other files and from image decoding. GlbReader then converts materials, meshes and nodes in that
 * order, because meshes check their material numbers against the finished materials and nodes look
 * up the parts their mesh was split into. Vertex and index data go through Access, which checks
 * the byte range before an Elements view is read.
 */
#include "engine/assets/GlbReader.h"

// Debian's tinygltf compiled here, without its image decoders or file access, so the
// sanitizer and fuzz builds see inside the glTF reader (its header is the whole library).
#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <tiny_gltf.h>
#pragma GCC diagnostic pop

#include <algorithm>

#include <cstring>
#include <glm/gtc/type_ptr.hpp>
#include <limits>

#include "engine/assets/MatrixPose.h"

namespace engine {

namespace {

using std::to_string;

// Used for error messages only; a type outside the four cases is worded so that the text reads "is
// a matrix, not VEC3".
const char* TypeName(int type) {
    switch (type) {
        case TINYGLTF_TYPE_SCALAR:
            return "SCALAR";
        case TINYGLTF_TYPE_VEC2:
            return "VEC2";
        case TINYGLTF_TYPE_VEC3:
            return "VEC3";
        case TINYGLTF_TYPE_VEC4:
            return "VEC4";
        default:
            return "a matrix";
    }
}

// Reports every path as absent, so a buffer stored in a separate file is not found and the load
// fails.
bool NoFile(const std::string&, void*) {
    return false;
}
std::string SameName(const std::string& name, void*) {
    return name;
}
bool RefuseRead(std::vector<unsigned char>*, std::string* error, const std::string& name, void*) {
    *error = "refers to another file, " + name + "; a model is one file";
    return false;
}
bool RefuseWrite(std::string* error, const std::string&, const std::vector<unsigned char>&, void*) {
    *error = "models are never written";
    return false;
}
// Returns true without decoding, as false would make the whole load fail. ReadMaterial takes only
// the number factors of a material, so no pixels are missed.
bool SkipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int,
               const unsigned char*, int, void*) {
    return true;
}

// "mesh 2 \"Hull\"", or "mesh 2" when it has no name.
std::string Named(const char* kind, size_t index, const std::string& name) {
    std::string text = std::string(kind) + " " + to_string(index);
    return name.empty() ? text : text + " \"" + name + "\"";
}

// The bytes of an accessor's elements, checked to lie inside their buffer.
struct Elements {
    // Points into a buffer of m_gltf, so it is usable only while that model lives unchanged.
    const unsigned char* first;
    // Bytes from one element's start to the next, at least the element's own size; larger when
    // attributes are interleaved.
    size_t stride;
    size_t count;
    int componentType;

    // T must match componentType and i must be below count, as neither is checked here. With
    // stride 24, element 2 and component 1 of a float vector start at byte 2 * 24 + 1 * 4 = 52.
    template <class T>
    T Read(size_t i, size_t component) const {
        T value;
        // Copied rather than read through a cast pointer, since the file's offsets may leave the
        // value unaligned for T.
        std::memcpy(&value, first + i * stride + component * sizeof(T), sizeof(T));
        return value;
    }
};

// Holds the state of one conversion: the parsed glTF, the growing Model and the tables linking the
// two. It serves for one Read, which moves the Model out.
class GlbReader {
public:
    GlbReader(std::span<const uint8_t> bytes, const std::string& path, const std::string& where)
        : m_bytes(bytes), m_where(where) {
        m_model.path = path;
    }

    // The order of the steps matters: each later one checks its references against what the
    // earlier ones have filled in.
    Model Read() {
        // The loader takes the length as an unsigned int, so a larger size would be cut down by
        // the cast below.
        if (m_bytes.size() > std::numeric_limits<unsigned int>::max()) Fail("too large");
        std::string error, warning;
        tinygltf::TinyGLTF loader;
        // Set before loading, since the callbacks are used during the parse.
        loader.SetFsCallbacks({NoFile, SameName, RefuseRead, RefuseWrite, nullptr});
        loader.SetImageLoader(SkipImage, nullptr);
        if (!loader.LoadBinaryFromMemory(&m_gltf, &error, &warning, m_bytes.data(),
                                         static_cast<unsigned int>(m_bytes.size()))) {
            Fail("not a readable binary glTF file: " + Trimmed(error));
        }
        if (m_gltf.nodes.empty()) Fail("no nodes");
        for (const auto& material : m_gltf.materials)
            ReadMaterial(material);
        for (size_t i = 0; i < m_gltf.meshes.size(); ++i)
            ReadMesh(i);
        ReadNodes();
        return std::move(m_model);
    }

private:
    // Names the model by both its asset path and its source location. Being noreturn, it lets
    // callers carry on as if the failed condition were ruled out.
    [[noreturn]] void Fail(const std::string& what) const {
        throw AssetError("model \"" + m_model.path + "\" (" + m_where + "): " + what);
    }

    // Parser messages can end in line breaks, which would otherwise end up inside the exception
    // text.
    static std::string Trimmed(std::string text) {
        while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
            text.pop_back();
        return text;
    }

    // Appends one material per glTF material in file order, so a glTF material number is also an
    // index into m_model.materials.
    void ReadMaterial(const tinygltf::Material& source) {
        auto material = std::make_shared<Material>();
        material->name = source.name;
        const auto& base = source.pbrMetallicRoughness.baseColorFactor;
        const auto& emission = source.emissiveFactor;
        // Checked before the indexing below, which would run past the end of a shorter array.
        if (base.size() != 4 || emission.size() != 3) {
            Fail("material \"" + source.name + "\" has a malformed colour factor");
        }
        material->colour = glm::vec4(base[0], base[1], base[2], base[3]);
        material->emissionColour = glm::vec4(emission[0], emission[1], emission[2], 1.0);
        // Roughness and glossiness run opposite ways: roughness 0.25 becomes glossiness 0.75.
        material->glossiness =
            1.0f - static_cast<float>(source.pbrMetallicRoughness.roughnessFactor);
        m_model.materials.push_back(std::move(material));
    }

    // A node draws one mesh with one material, so a glTF mesh becomes one game mesh per
    // material its triangle primitives use, in order of first use; the primitives of one
    // material are joined.
    void ReadMesh(size_t index) {
        const tinygltf::Mesh& source = m_gltf.meshes[index];
        const std::string where = Named("mesh", index, source.name);
        // Guarantees at least one part per mesh, which ReadNodes relies on when it takes
        // parts.front().
        if (source.primitives.empty()) Fail(where + " has no primitives");
        // One entry is added per glTF mesh, even when it splits into several game meshes, so
        // m_meshParts keeps the file's mesh numbering.
        std::vector<Part>& parts = m_meshParts.emplace_back();
        for (size_t p = 0; p < source.primitives.size(); ++p) {
            const tinygltf::Primitive& primitive = source.primitives[p];
            const std::string at = where + " primitive " + to_string(p);
            // -1 is allowed and means no material; such primitives form a part of their own.
            if (primitive.material < -1 ||
                primitive.material >= static_cast<int>(m_model.materials.size())) {
                Fail(at + " uses material " + to_string(primitive.material) +
                     ", which does not exist");
            }
            if (primitive.mode != TINYGLTF_MODE_TRIANGLES) {
                Fail(at + " has drawing mode " + to_string(primitive.mode) +
                     "; only triangles are supported");
            }
            auto part = std::find_if(parts.begin(), parts.end(), [&](const Part& q) {
                return q.material == primitive.material;
            });
            if (part == parts.end()) {
                auto mesh = std::make_shared<Mesh>();
                // The first part keeps the mesh's name and later ones get a number: "Hull",
                // "Hull.1", "Hull.2".
                mesh->name =
                    parts.empty() ? source.name : source.name + "." + to_string(parts.size());
                // The size is taken before the push, so it is the index the new mesh is about to
                // get. Both lists grow together, which makes that index good for m_editable as
                // well.
                parts.push_back({static_cast<int>(m_model.meshes.size()), primitive.material});
                m_model.meshes.push_back(mesh);
                m_editable.push_back(std::move(mesh));
                part = parts.end() - 1;
            }
            ReadPrimitive(primitive, at, *m_editable[static_cast<size_t>(part->mesh)]);
        }
        // Bounds wait until all primitives are in, because several may have been joined into one
        // mesh.
        for (const Part& part : parts)
            Bound(*m_editable[static_cast<size_t>(part.mesh)]);
    }

    // Appends one primitive to a mesh that may already hold others of the same material. Positions
    // are required; normals and the first texture coordinates are optional, but must then be
    // present for the joined mesh as a whole.
    void ReadPrimitive(const tinygltf::Primitive& primitive, const std::string& at, Mesh& mesh) {
        const auto attribute = [&](const char* name) {
            auto it = primitive.attributes.find(name);
            return it == primitive.attributes.end() ? -1 : it->second;
        };
        const int position = attribute("POSITION");
        if (position < 0) Fail(at + " has no POSITION");
        // Taken before the new positions are appended: the primitive's own vertex 0 lands at this
        // place in the joined mesh.
        const size_t base = mesh.positions.size();
        const Elements positions = Access(position, TINYGLTF_TYPE_VEC3, at + " POSITION");
        Append<glm::vec3>(positions, at + " POSITION", mesh.positions);

        const int normal = attribute("NORMAL");
        if (normal >= 0) {
            AppendVertices(normal, TINYGLTF_TYPE_VEC3, at + " NORMAL", positions.count,
                           mesh.normals);
        }
        const int uv = attribute("TEXCOORD_0");
        if (uv >= 0) {
            AppendVertices(uv, TINYGLTF_TYPE_VEC2, at + " TEXCOORD_0", positions.count, mesh.uvs);
        }
        // An optional attribute must cover no vertices or all of them, as arrays are matched by
        // index. If a first primitive brings 4 positions with normals and a second 3 without,
        // there are 4 normals for 7 positions and the model is refused.
        const auto partial = [&](size_t n) { return n != 0 && n != mesh.positions.size(); };
        if (partial(mesh.normals.size()) || partial(mesh.uvs.size())) {
            Fail(at + " has other vertex attributes than the rest of its mesh");
        }

        if (primitive.indices < 0) {
            // Unindexed: every three vertices make a triangle.
            if (positions.count % 3 != 0) Fail(at + " has a vertex count that is not triangles");
            // With 4 vertices already in the mesh, 3 new ones give the indices 4, 5 and 6.
            for (size_t i = 0; i < positions.count; ++i)
                mesh.indices.push_back(static_cast<uint32_t>(base + i));
            return;
        }
        AppendIndices(primitive.indices, at + " indices", positions.count, base, mesh.indices);
    }

    // Requires as many values as the primitive has positions, so that entry i of each array
    // describes the same vertex.
    template <class V>
    void AppendVertices(int accessor, int type, const std::string& what, size_t count,
                        std::vector<V>& out) {
        const Elements elements = Access(accessor, type, what);
        if (elements.count != count) {
            Fail(what + " has " + to_string(elements.count) + " values for " + to_string(count) +
                 " positions");
        }
        Append<V>(elements, what, out);
    }

    // Access has checked the vector type but not the component type, so floats are insisted on
    // here, before Read<float> interprets the bytes.
    template <class V>
    void Append(const Elements& elements, const std::string& what, std::vector<V>& out) {
        if (elements.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT) {
            Fail(what + " has component type " + to_string(elements.componentType) +
                 "; vertex attributes must be floats");
        }
        for (size_t i = 0; i < elements.count; ++i) {
            V v;
            for (int c = 0; c < V::length(); ++c)
                v[c] = elements.Read<float>(i, static_cast<size_t>(c));
            out.push_back(v);
        }
    }

    // Widens 8, 16 or 32 bit indices to 32 bits and shifts them from the primitive's numbering to
    // the joined mesh's.
    void AppendIndices(int accessor, const std::string& what, size_t vertices, size_t base,
                       std::vector<uint32_t>& out) {
        const Elements elements = Access(accessor, TINYGLTF_TYPE_SCALAR, what);
        if (elements.count % 3 != 0) Fail(what + " do not make whole triangles");
        for (size_t i = 0; i < elements.count; ++i) {
            uint32_t index = 0;
            switch (elements.componentType) {
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                    index = elements.Read<uint8_t>(i, 0);
                    break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
                    index = elements.Read<uint16_t>(i, 0);
                    break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
                    index = elements.Read<uint32_t>(i, 0);
                    break;
                default:
                    Fail(what + " have component type " + to_string(elements.componentType) +
                         ", not an unsigned integer");
            }
            // Compared before base is added: an index past this primitive's vertices could
            // otherwise land on a vertex of another one. With base 4 and 3 vertices, index 2
            // becomes 6 and index 3 is refused.
            if (index >= vertices) {
                Fail(what + " refer to vertex " + to_string(index) + " of " + to_string(vertices));
            }
            out.push_back(static_cast<uint32_t>(base + index));
        }
    }

    // Checks every reference and byte range on the way from an accessor to its bytes.
    Elements Access(int index, int type, const std::string& what) const {
        const std::string accessorName = what + " accessor " + to_string(index);
        if (index < 0 || static_cast<size_t>(index) >= m_gltf.accessors.size()) {
            Fail(accessorName + " does not exist (the file has " +
                 to_string(m_gltf.accessors.size()) + ")");
        }
        const tinygltf::Accessor& accessor = m_gltf.accessors[static_cast<size_t>(index)];
        // A sparse accessor keeps replacement values elsewhere, which a plain pointer and stride
        // cannot express.
        if (accessor.sparse.isSparse) Fail(accessorName + " is sparse, which is not supported");
        if (accessor.type != type) {
            Fail(accessorName + " is " + TypeName(accessor.type) + ", not " + TypeName(type));
        }
        const int view = accessor.bufferView;
        if (view < 0 || static_cast<size_t>(view) >= m_gltf.bufferViews.size()) {
            Fail(accessorName + " refers to buffer view " + to_string(view) +
                 ", which does not exist");
        }
        const tinygltf::BufferView& bufferView = m_gltf.bufferViews[static_cast<size_t>(view)];
        if (bufferView.buffer < 0 ||
            static_cast<size_t>(bufferView.buffer) >= m_gltf.buffers.size()) {
            Fail("buffer view " + to_string(view) + " refers to buffer " +
                 to_string(bufferView.buffer) + ", which does not exist");
        }
        const auto& buffer = m_gltf.buffers[static_cast<size_t>(bufferView.buffer)].data;
        // Written as a subtraction because offset plus length could wrap around; the first test
        // keeps the subtraction from going below zero. From byte 8 of a 20 byte buffer, 12 bytes
        // fit and 16 do not.
        if (bufferView.byteOffset > buffer.size() ||
            bufferView.byteLength > buffer.size() - bufferView.byteOffset) {
            Fail("buffer view " + to_string(view) + " (" + to_string(bufferView.byteLength) +
                 " bytes from byte " + to_string(bufferView.byteOffset) +
                 ") runs past the end of its buffer of " + to_string(buffer.size()) + " bytes");
        }
        // The packed element size when the view sets no stride, and -1 when the combination is
        // invalid.
        const int stride = accessor.ByteStride(bufferView);
        // An unknown component type gives -1, which turns into a huge size_t and so fails the
        // stride test below.
        const size_t size =
            static_cast<size_t>(
                tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(accessor.componentType))) *
            static_cast<size_t>(tinygltf::GetNumComponentsInType(static_cast<uint32_t>(type)));
        if (stride <= 0 || static_cast<size_t>(stride) < size) {
            Fail(accessorName + " has an invalid component type or stride");
        }
        // Zero when the accessor starts beyond its view, so that the subtraction cannot wrap.
        const size_t available = accessor.byteOffset <= bufferView.byteLength
                                     ? bufferView.byteLength - accessor.byteOffset
                                     : 0;
        // The last element needs only its own size, not a full stride. With 36 bytes available,
        // size 12 and stride 12, (36 - 12) / 12 = 2 steps fit after the first element, so a count
        // of 3 passes and 4 fails. Dividing avoids a product of count and stride that could
        // overflow.
        if (accessor.count > 0 &&
            (available < size ||
             accessor.count - 1 > (available - size) / static_cast<size_t>(stride))) {
            Fail(accessorName + " (" + to_string(accessor.count) + " elements from byte " +
                 to_string(accessor.byteOffset) + ") runs past the end of buffer view " +
                 to_string(view) + " (" + to_string(bufferView.byteLength) + " bytes)");
        }
        return Elements{buffer.data() + bufferView.byteOffset + accessor.byteOffset,
                        static_cast<size_t>(stride), accessor.count, accessor.componentType};
    }

    // Starts from the first vertex, since starting from zero would stretch the box to the origin.
    // Points (1, 2, 3) and (4, 0, 5) give (1, 0, 3) to (4, 2, 5). A mesh without vertices keeps
    // its default bounds.
    static void Bound(Mesh& mesh) {
        if (mesh.positions.empty()) return;
        mesh.boundsMin = mesh.boundsMax = mesh.positions.front();
        for (const glm::vec3& p : mesh.positions) {
            mesh.boundsMin = glm::min(mesh.boundsMin, p);
            mesh.boundsMax = glm::max(mesh.boundsMax, p);
        }
    }

    // Copies the nodes under their glTF numbers, turns child lists into parent links, adds nodes
    // for further materials and finally looks for cycles.
    void ReadNodes() {
        const size_t count = m_gltf.nodes.size();
        // Sized in full first, because a child may come later in the file than the parent that
        // sets its link.
        m_model.nodes.resize(count);
        for (size_t i = 0; i < count; ++i) {
            const tinygltf::Node& source = m_gltf.nodes[i];
            ModelNode& node = m_model.nodes[i];
            node.name = source.name;
            // A negative mesh number passes and means that the node draws nothing.
            if (source.mesh >= static_cast<int>(m_meshParts.size())) {
                Fail(NodeName(i) + " uses mesh " + to_string(source.mesh) +
                     ", which does not exist");
            }
            if (source.mesh >= 0) {
                const std::vector<Part>& parts = m_meshParts[static_cast<size_t>(source.mesh)];
                node.mesh = parts.front().mesh;
                node.material = parts.front().material;
            }
            ReadPose(i, source, node);
            for (int child : source.children) {
                if (child < 0 || static_cast<size_t>(child) >= count) {
                    Fail(NodeName(i) + " has child " + to_string(child) + ", which does not exist");
                }
                // Still -1 unless an earlier child entry has claimed the node. A second claim is
                // an error, even from the same parent, since a ModelNode has room for one.
                int& parent = m_model.nodes[static_cast<size_t>(child)].parent;
                if (parent >= 0) {
                    Fail(NodeName(static_cast<size_t>(child)) + " is a child of both " +
                         NodeName(static_cast<size_t>(parent)) + " and " + NodeName(i));
                }
                parent = static_cast<int>(i);
            }
        }
        // A mesh's further materials draw from child nodes of their own, in the node's place.
        for (size_t i = 0; i < count; ++i) {
            int mesh = m_gltf.nodes[i].mesh;
            if (mesh < 0) continue;
            const std::vector<Part>& parts = m_meshParts[static_cast<size_t>(mesh)];
            // Part 0 is drawn by the node itself, so the extra nodes start at 1. They are appended
            // behind the file's own, which leaves the existing parent numbers valid, and their
            // default pose keeps them where the parent is.
            for (size_t k = 1; k < parts.size(); ++k) {
                ModelNode extra;
                extra.name = m_model.nodes[i].name + "." + to_string(k);
                extra.parent = static_cast<int>(i);
                extra.mesh = parts[k].mesh;
                extra.material = parts[k].material;
                m_model.nodes.push_back(std::move(extra));
            }
        }
        for (size_t i = 0; i < count; ++i) {
            // With one parent each, a walk up longer than the node count is a cycle.
            int at = static_cast<int>(i);
            for (size_t steps = 0; at >= 0;
                 ++steps, at = m_model.nodes[static_cast<size_t>(at)].parent) {
                // A path without a cycle visits at most count nodes and ends at a root's -1, so it
                // cannot trip this.
                if (steps > count) Fail(NodeName(i) + " is its own ancestor");
            }
        }
    }

    // Takes the pose from the matrix if there is one, else from the separate parts. An absent part
    // is an empty array and leaves the ModelNode default: no offset, no turn, scale 1.
    void ReadPose(size_t index, const tinygltf::Node& source, ModelNode& node) const {
        if (!source.matrix.empty()) {
            if (source.matrix.size() != 16) Fail(NodeName(index) + " has a malformed matrix");
            // glTF and glm both store matrices column by column, so the 16 numbers need no
            // transposing.
            const auto pose = PoseFromMatrix(glm::mat4(glm::make_mat4(source.matrix.data())));
            if (!pose) Fail(NodeName(index) + " has a matrix that scales an axis to nothing");
            node.position = pose->position;
            node.rotation = pose->rotation;
            node.scale = pose->scale;
            return;
        }
        const auto& t = source.translation;
        const auto& r = source.rotation;
        const auto& s = source.scale;
        if ((!t.empty() && t.size() != 3) || (!r.empty() && r.size() != 4) ||
            (!s.empty() && s.size() != 3)) {
            Fail(NodeName(index) + " has a malformed translation, rotation or scale");
        }
        if (!t.empty()) node.position = glm::vec3(t[0], t[1], t[2]);
        // glTF stores x, y, z, w; glm takes w first.
        if (!r.empty())
            node.rotation = glm::quat(static_cast<float>(r[3]), static_cast<float>(r[0]),
                                      static_cast<float>(r[1]), static_cast<float>(r[2]));
        if (!s.empty()) node.scale = glm::vec3(s[0], s[1], s[2]);
    }

    std::string NodeName(size_t index) const {
        return Named("node", index, m_gltf.nodes[index].name);
    }

    std::span<const uint8_t> m_bytes;
    // A reference, so the caller's string has to outlive the reader; ReadGlb uses the reader up
    // within one expression.
    const std::string& m_where;
    Model m_model;
    tinygltf::Model m_gltf;
    struct Part {
        int mesh;      // into m_model.meshes
        int material;  // into m_model.materials, -1 for none
    };
    // The outer index is the glTF mesh number, the inner order is that of first use of each
    // material.
    std::vector<std::vector<Part>> m_meshParts;     // by glTF mesh
    // The Model holds its meshes as const; these pointers share the same objects and allow
    // primitives to be appended.
    std::vector<std::shared_ptr<Mesh>> m_editable;  // m_model.meshes while they are read
};

}  // namespace

// The bytes are needed only during the call, since the Model gets copies of all it keeps.
Model ReadGlb(std::span<const uint8_t> bytes, const std::string& path, const std::string& where) {
    return GlbReader(bytes, path, where).Read();
}

}  // namespace engine
