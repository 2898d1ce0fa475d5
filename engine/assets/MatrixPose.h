#pragma once

#include <optional>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
};

// Splits a translation * rotation * scale matrix into its parts (a mirroring matrix
// gets a negative x scale); nullopt when an axis is scaled to nothing.
std::optional<Pose> PoseFromMatrix(const glm::mat4& matrix);

}  // namespace engine
