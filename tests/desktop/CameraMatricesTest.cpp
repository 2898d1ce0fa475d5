/*
 * Checks the view and projection matrices made for a camera by projecting known world points and
 * comparing where they land. The fixture runs one frame on an empty scene, then tests add cameras
 * to it, set their fields and ask for matrices at a given aspect. Results are in normalised device
 * coordinates, where the visible range is -1 to 1 on each axis, depth included.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/gles/CameraMatrices.h"
#include "engine/render/Camera.h"
#include "tests/support/TestEngine.h"

namespace {

struct Ndc {
    glm::vec3 point;
    bool ahead;  // in front of the camera (clip w > 0)
};

// Dividing by a negative w mirrors x and y, so a point behind the camera can still land within the
// screen. Check ahead before trusting the point. A world point with clip w of zero has no usable
// result.
Ndc Project(const engine::CameraMatrices& m, glm::vec3 world) {
    glm::vec4 clip = m.projection * m.view * glm::vec4(world, 1.0f);
    return {glm::vec3(clip) / clip.w, clip.w > 0.0f};
}

class CameraMatricesTest : public ::testing::Test {
protected:
    // Adds a new object on each call and leaves earlier cameras in the scene, so tests pass the
    // returned camera on explicitly.
    engine::Camera& MakeCamera(glm::vec3 position, glm::vec3 euler) {
        engine::Object& object = game.Scene().CreateObject("Camera");
        object.GetTransform().SetLocalPosition(position);
        object.GetTransform().SetLocalEulerAngles(euler);
        return object.AddComponent<engine::Camera>();
    }
    testing_support::TestEngine game{[](engine::Scene&) {}};
    // Runs before each test body, so the scene is there when MakeCamera asks for it.
    void SetUp() override { game.Frame(); }
};

// The game's world is left-handed: what lies to the right, up and ahead of the camera must
// appear right, up and in front on screen, however the camera turns.
TEST_F(CameraMatricesTest, RightUpAndAheadOfTheCameraStayRightUpAndInFront) {
    // The axes are written out by hand rather than taken from the transform, so a wrong rotation
    // cannot agree with itself. Yaw 90, for example, looks along +x with world -z on the right.
    struct Case {
        glm::vec3 position, euler;
        glm::vec3 ahead, right, up;  // the camera's own axes in the world
    };
    for (const Case& c : {
             Case{{0, 0, 0}, {0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
             Case{{0, 3, -6}, {0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
             Case{{0, 0, 0}, {0, 90, 0}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
             Case{{5, 1, 2}, {-90, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
         }) {
        SCOPED_TRACE(testing::Message() << "euler " << c.euler.x << "," << c.euler.y);
        engine::Camera& camera = MakeCamera(c.position, c.euler);
        auto m = engine::CameraMatricesOf(camera, 1.0f);
        glm::vec3 centre = c.position + 10.0f * c.ahead;
        Ndc middle = Project(m, centre);
        EXPECT_TRUE(middle.ahead);
        EXPECT_NEAR(middle.point.x, 0.0f, 1e-4f);
        EXPECT_NEAR(middle.point.y, 0.0f, 1e-4f);
        EXPECT_GT(middle.point.z, -1.0f);
        EXPECT_LT(middle.point.z, 1.0f);
        // One unit aside at distance 10 lands at 1 / (10 * tan(half the field of view)), which is
        // above 0.1 for a square view narrower than 90 degrees.
        EXPECT_GT(Project(m, centre + c.right).point.x, 0.1f);
        EXPECT_GT(Project(m, centre + c.up).point.y, 0.1f);
        // This point projects onto the screen centre just as the one ahead does; only the sign of
        // w tells them apart.
        EXPECT_FALSE(Project(m, c.position - 10.0f * c.ahead).ahead);
        // Nearer is smaller in depth.
        EXPECT_LT(Project(m, c.position + 5.0f * c.ahead).point.z, middle.point.z);
    }
}

TEST_F(CameraMatricesTest, FieldOfViewIsVerticalAndAspectWidensTheView) {
    engine::Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
    camera.fieldOfView = 60.0f;
    // Half the height seen at distance 10 with a 60 degree view: 10 * tan(30), about 5.77. A point
    // this far up sits on the top edge, at y = 1.
    float edge = 10.0f * std::tan(glm::radians(30.0f));
    auto square = engine::CameraMatricesOf(camera, 1.0f);
    EXPECT_NEAR(Project(square, {0.0f, edge, 10.0f}).point.y, 1.0f, 1e-4f);
    EXPECT_NEAR(Project(square, {edge, 0.0f, 10.0f}).point.x, 1.0f, 1e-4f);
    auto portrait = engine::CameraMatricesOf(camera, 0.5f);
    EXPECT_NEAR(Project(portrait, {0.0f, edge, 10.0f}).point.y, 1.0f, 1e-4f);
    // At aspect 0.5 half the visible width is about 2.89, so 5.77 lands at twice the edge.
    EXPECT_NEAR(Project(portrait, {edge, 0.0f, 10.0f}).point.x, 2.0f, 1e-4f);
}

TEST_F(CameraMatricesTest, BelowItsNarrowestAspectTheViewKeepsItsWidth) {
    engine::Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
    camera.fieldOfView = 60.0f;
    camera.narrowestAspect = 0.5f;
    const float edge = 10.0f * std::tan(glm::radians(30.0f));
    // At that shape and wider the field of view stays vertical.
    auto atLimit = engine::CameraMatricesOf(camera, 0.5f);
    EXPECT_NEAR(Project(atLimit, {0.0f, edge, 10.0f}).point.y, 1.0f, 1e-4f);
    EXPECT_NEAR(Project(atLimit, {edge, 0.0f, 10.0f}).point.x, 2.0f, 1e-4f);
    // Half as wide again: the same width is seen, and twice the height.
    auto narrower = engine::CameraMatricesOf(camera, 0.25f);
    // With a plain vertical field of view this would be 4, as half the width would shrink to about
    // 1.44. Holding the width of aspect 0.5 keeps it at 2.
    EXPECT_NEAR(Project(narrower, {edge, 0.0f, 10.0f}).point.x, 2.0f, 1e-4f);
    // Half the visible height grows from about 5.77 to 11.55, which brings the old top edge down
    // to 0.5.
    EXPECT_NEAR(Project(narrower, {0.0f, edge, 10.0f}).point.y, 0.5f, 1e-4f);
}

TEST_F(CameraMatricesTest, ClipPlanesBoundTheDepth) {
    engine::Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
    camera.nearClip = 0.5f;
    camera.farClip = 100.0f;
    auto m = engine::CameraMatricesOf(camera, 1.0f);
    // Depth runs from -1 at the near plane to 1 at the far plane, the OpenGL range, and not from 0
    // to 1.
    EXPECT_NEAR(Project(m, {0, 0, 0.5f}).point.z, -1.0f, 1e-4f);
    EXPECT_NEAR(Project(m, {0, 0, 100.0f}).point.z, 1.0f, 1e-4f);
}

}  // namespace
