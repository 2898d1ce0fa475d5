#pragma once

#include <glm/mat4x4.hpp>

namespace engine {

class Camera;

// How a camera sees the game's left-handed world (x right, y up, z ahead) in GL's
// right-handed clip space: the view matrix turns the world into the camera's own axes and
// then mirrors z, so that ahead of the camera is GL's -z; the projection is GL's usual one.
// No game code sees the mirror.
struct CameraMatrices {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
};

// aspect is width over height of the drawable; the camera object's scale is ignored.
CameraMatrices CameraMatricesOf(const Camera& camera, float aspect);

}  // namespace engine
