/*
 * Wraps a GL object name in an owner whose delete call is a template argument, so buffers,
 * textures and programs are distinct types that cannot be mixed up. Name 0 stands for empty:
 * default and moved-from handles hold it, and it is never passed to the delete call.
 */
#pragma once

#include <utility>

#include "engine/platform/gles/Gl.h"

namespace engine {

// Owns one GL object name and deletes it with the context still current. Move-only, so
// caches can hold GPU resources by value.
template <void (*Delete)(GLuint)>
class GlHandle {
public:
    GlHandle() = default;
    explicit GlHandle(GLuint name) : m_name(name) {}
    ~GlHandle() {
        if (m_name) Delete(m_name);
    }
    GlHandle(GlHandle&& other) noexcept : m_name(std::exchange(other.m_name, 0)) {}
    // The old name is deleted before the other's is taken over. Without the self-check, assigning
    // a handle to itself would delete the name and then keep it.
    GlHandle& operator=(GlHandle&& other) noexcept {
        if (this != &other) {
            if (m_name) Delete(m_name);
            m_name = std::exchange(other.m_name, 0);
        }
        return *this;
    }
    GlHandle(const GlHandle&) = delete;
    GlHandle& operator=(const GlHandle&) = delete;

    // Lends the name; the handle still deletes it.
    GLuint Get() const { return m_name; }

private:
    GLuint m_name = 0;
};

namespace gl_delete {
inline void Buffer(GLuint name) {
    glDeleteBuffers(1, &name);
}
inline void Texture(GLuint name) {
    glDeleteTextures(1, &name);
}
inline void VertexArray(GLuint name) {
    glDeleteVertexArrays(1, &name);
}
inline void Sampler(GLuint name) {
    glDeleteSamplers(1, &name);
}
inline void Program(GLuint name) {
    glDeleteProgram(name);
}
}  // namespace gl_delete

using GlBuffer = GlHandle<gl_delete::Buffer>;
using GlTexture = GlHandle<gl_delete::Texture>;
using GlVertexArray = GlHandle<gl_delete::VertexArray>;
using GlSampler = GlHandle<gl_delete::Sampler>;
using GlProgram = GlHandle<gl_delete::Program>;

GlBuffer MakeBuffer();
GlTexture MakeTexture();
GlVertexArray MakeVertexArray();

}  // namespace engine
