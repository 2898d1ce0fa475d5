/*
 * Each maker has GL generate one fresh name and returns it already owned, so a current context is
 * needed.
 */
#include "engine/platform/gles/GlHandle.h"

namespace engine {

GlBuffer MakeBuffer() {
    GLuint name = 0;
    glGenBuffers(1, &name);
    return GlBuffer(name);
}

GlTexture MakeTexture() {
    GLuint name = 0;
    glGenTextures(1, &name);
    return GlTexture(name);
}

GlVertexArray MakeVertexArray() {
    GLuint name = 0;
    glGenVertexArrays(1, &name);
    return GlVertexArray(name);
}

}  // namespace engine
