#include <gtest/gtest.h>

#include "engine/core/Transform.h"

using engine::Transform;

namespace {

void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transform, EulerAnglesApplyZThenXThenY) {
    glm::quat q = Transform::FromEuler({90, 90, 0});
    // Pitch 90 about x sends ahead (+z) down, then yaw 90 about y leaves it down.
    ExpectNear(q * glm::vec3(0, 0, 1), {0, -1, 0});
    // Roll 90 turns right (+x) up; pitch and yaw then carry it on.
    glm::quat roll = Transform::FromEuler({0, 0, 90});
    ExpectNear(roll * glm::vec3(1, 0, 0), {0, 1, 0});
    glm::quat yaw = Transform::FromEuler({0, 90, 0});
    ExpectNear(yaw * glm::vec3(0, 0, 1), {1, 0, 0});
    glm::quat all = Transform::FromEuler({30, 40, 50});
    glm::quat byHand = Transform::FromEuler({0, 40, 0}) * Transform::FromEuler({30, 0, 0}) *
                       Transform::FromEuler({0, 0, 50});
    ExpectNear(all * glm::vec3(1, 2, 3), byHand * glm::vec3(1, 2, 3));
}

TEST(Transform, EulerAnglesReadBackInZeroTo360) {
    for (glm::vec3 e : {glm::vec3(10, 20, 30), glm::vec3(0, 0, 350), glm::vec3(80, 270, 5),
                        glm::vec3(0, 0, 0), glm::vec3(300, 45, 179)}) {
        ExpectNear(Transform::ToEuler(Transform::FromEuler(e)), e, 0.01f);
    }
    ExpectNear(Transform::ToEuler(Transform::FromEuler({0, 0, -20})), {0, 0, 340}, 0.01f);
}

TEST(Transform, RotateTurnsAboutTheObjectsOwnAxes) {
    glm::quat start = Transform::FromEuler({0, 90, 0});
    glm::quat turned = start * Transform::FromEuler({0, 0, 90});
    // A roll about the own z (now world +x) turns the own right (world -z) to world +y.
    ExpectNear(turned * glm::vec3(1, 0, 0), {0, 1, 0});
}

}  // namespace
