/*
 * Builds a camera's view and projection from its object's place and rotation, its lens settings
 * and the drawable's aspect.
 */
#include "engine/platform/gles/CameraMatrices.h"

#include <cmath>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Object.h"
#include "engine/render/Camera.h"

namespace engine {

CameraMatrices CameraMatricesOf(const Camera& camera, float aspect) {
    const Transform& t = camera.GetObject().GetTransform();
    glm::mat4 cameraToWorld =
        glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
    glm::mat4 mirrorZ = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
    float halfHeight = std::tan(glm::radians(camera.fieldOfView) / 2.0f);
    // Below narrowestAspect the vertical view grows so that the horizontal one stops shrinking:
    // with a limit of 0.5 and an aspect of 0.4, halfHeight grows 1.25 times, and 1.25 * 0.4 is 0.5
    // again.
    if (aspect < camera.narrowestAspect) halfHeight *= camera.narrowestAspect / aspect;
    return {
        mirrorZ * glm::inverse(cameraToWorld),
        glm::perspective(2.0f * std::atan(halfHeight), aspect, camera.nearClip, camera.farClip)};
}

}  // namespace engine
