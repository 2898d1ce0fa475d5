/*
 * Turns a mesh into a vertex buffer and a vertex array on first request, and hands back the same
 * entry on later ones. A miss runs the array checks first, then the expansion into facet corners,
 * then the upload, so a mesh that fails the checks leaves no entry and no GL objects. Entries are
 * found by the mesh's address, not its contents, and stay until a KeepOnly call leaves them out.
 */
#include "engine/platform/gles/MeshCache.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/gles/FacetVertices.h"

namespace engine {

namespace {

// Normals and uvs may be absent, but when present there must be one per position.
void Check(const Mesh& mesh) {
    auto fail = [&](const std::string& what) {
        throw std::invalid_argument("mesh \"" + mesh.name + "\": " + what);
    };
    size_t n = mesh.positions.size();
    if (!mesh.normals.empty() && mesh.normals.size() != n) {
        fail(std::to_string(mesh.normals.size()) + " normals for " + std::to_string(n) +
             " positions");
    }
    if (!mesh.uvs.empty() && mesh.uvs.size() != n) {
        fail(std::to_string(mesh.uvs.size()) + " uvs for " + std::to_string(n) + " positions");
    }
    // Without indices the positions themselves are the corners: 4 positions alone are refused,
    // while 4 positions with 6 indices make two triangles.
    size_t corners = mesh.indices.empty() ? n : mesh.indices.size();
    if (corners % 3 != 0) fail(std::to_string(corners) + " corners do not make whole triangles");
    for (uint32_t index : mesh.indices) {
        if (index >= n) {
            fail("index " + std::to_string(index) + " past its " + std::to_string(n) + " vertices");
        }
    }
}

}  // namespace

// The reference stays good while other meshes are added, since the map never moves its elements,
// but not past a KeepOnly that drops this mesh.
const GpuMesh& MeshCache::Get(const std::shared_ptr<const Mesh>& mesh) {
    if (auto it = m_meshes.find(mesh.get()); it != m_meshes.end()) return it->second;
    Check(*mesh);

    const std::vector<FacetVertex> vertices = FacetVertices(*mesh);
    GpuMesh gpu{mesh, MakeVertexArray(), MakeBuffer(), static_cast<GLsizei>(vertices.size())};
    // The vertex array must be bound before the attribute calls, which record into it both the
    // layout and the buffer bound at that moment.
    glBindVertexArray(gpu.vertexArray.Get());
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices.Get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(FacetVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    auto attributeAt = [](GLuint location, GLint size, size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(FacetVertex),
                              reinterpret_cast<const void*>(offset));
    };
    attributeAt(attribute::kPosition, 3, offsetof(FacetVertex, position));
    attributeAt(attribute::kUv, 2, offsetof(FacetVertex, uv));
    attributeAt(attribute::kFacetNormal, 4, offsetof(FacetVertex, normal));
    attributeAt(attribute::kUGradient, 3, offsetof(FacetVertex, uGradient));
    attributeAt(attribute::kVGradient, 3, offsetof(FacetVertex, vGradient));
    // A mat4 attribute fills four vec4 locations, here 5 to 8, and divisor 1 advances them once
    // per instance. Their pointers are not set here, so a draw has to supply them.
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(attribute::kModelMatrix + column);
        glVertexAttribDivisor(attribute::kModelMatrix + column, 1);
    }
    glBindVertexArray(0);
    return m_meshes.emplace(mesh.get(), std::move(gpu)).first->second;
}

void MeshCache::KeepOnly(const std::unordered_set<const Mesh*>& keep) {
    std::erase_if(m_meshes, [&](const auto& entry) { return !keep.contains(entry.first); });
}

}  // namespace engine
