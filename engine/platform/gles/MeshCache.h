#pragma once

#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "engine/platform/gles/GlHandle.h"
#include "engine/render/Mesh.h"

namespace engine {

// Vertex attribute locations shared by the mesh buffers and the world shader. A model
// matrix per instance takes four locations from kModelMatrix on.
namespace attribute {
inline constexpr GLuint kPosition = 0;
inline constexpr GLuint kUv = 1;
inline constexpr GLuint kFacetNormal = 2;
inline constexpr GLuint kUGradient = 3;
inline constexpr GLuint kVGradient = 4;
inline constexpr GLuint kModelMatrix = 5;
}  // namespace attribute

struct GpuMesh {
    std::shared_ptr<const Mesh> source;  // held, so its address is never reused while cached
    GlVertexArray vertexArray;
    GlBuffer vertices;
    GLsizei count = 0;  // vertices, three per triangle
};

// Meshes on the GPU by the mesh they were made from, each uploaded once as its facets'
// corners (see FacetVertex), interleaved and unindexed: no two facets share a corner.
class MeshCache {
public:
    // Throws std::invalid_argument naming the mesh when its arrays do not fit together.
    const GpuMesh& Get(const std::shared_ptr<const Mesh>& mesh);
    void KeepOnly(const std::unordered_set<const Mesh*>& keep);
    size_t Count() const { return m_meshes.size(); }

private:
    std::unordered_map<const Mesh*, GpuMesh> m_meshes;
};

}  // namespace engine
