#include "engine/platform/gles/OutsideView.h"

#include <glm/vec4.hpp>

namespace engine {

bool OutsideView(const glm::mat4& clipFromMesh, glm::vec3 boxMin, glm::vec3 boxMax) {
    // One bit per face a corner is beyond: -x, +x, -y, +y, -z, +z of the clip volume
    // (-w <= x, y, z <= w). The faces are planes in clip space, so a box whose corners all
    // share a bit is wholly beyond that face, even where some corners are behind the eye.
    unsigned beyondAll = 0x3fu;
    for (int corner = 0; corner < 8 && beyondAll != 0; ++corner) {
        const glm::vec3 at((corner & 1) ? boxMax.x : boxMin.x, (corner & 2) ? boxMax.y : boxMin.y,
                           (corner & 4) ? boxMax.z : boxMin.z);
        const glm::vec4 clip = clipFromMesh * glm::vec4(at, 1.0f);
        unsigned beyond = 0;
        for (int axis = 0; axis < 3; ++axis) {
            if (clip[axis] < -clip.w) beyond |= 1u << (2 * axis);
            if (clip[axis] > clip.w) beyond |= 2u << (2 * axis);
        }
        beyondAll &= beyond;
    }
    return beyondAll != 0;
}

}  // namespace engine
