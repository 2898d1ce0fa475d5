/*
 * Recovers position, rotation and scale from a matrix by measuring its three axis columns and
 * dividing their lengths out.
 */
#include "engine/assets/MatrixPose.h"

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

namespace engine {

std::optional<Pose> PoseFromMatrix(const glm::mat4& matrix) {
    glm::mat3 axes(matrix);
    Pose pose;
    pose.position = glm::vec3(matrix[3]);
    for (int i = 0; i < 3; ++i) {
        pose.scale[i] = glm::length(axes[i]);
        if (pose.scale[i] == 0.0f) return std::nullopt;
    }
    // A rotation cannot mirror, so x takes the sign; the division below then flips that axis back.
    if (glm::determinant(axes) < 0.0f) pose.scale.x = -pose.scale.x;
    for (int i = 0; i < 3; ++i)
        axes[i] /= pose.scale[i];
    pose.rotation = glm::normalize(glm::quat_cast(axes));
    return pose;
}

}  // namespace engine
