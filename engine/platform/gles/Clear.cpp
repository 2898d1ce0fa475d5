/*
 * Sets the viewport and clears colour and depth.
 */
#include "engine/platform/gles/Clear.h"

#include "engine/platform/gles/Gl.h"

namespace engine {

void ClearDrawable(glm::ivec2 size, const glm::vec4& colour) {
    glViewport(0, 0, size.x, size.y);
    glClearColor(colour.r, colour.g, colour.b, colour.a);
    // glClear leaves depth untouched while the depth mask is off, as earlier drawing may have left
    // it.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

}  // namespace engine
