#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/trigonometric.hpp>

#include "engine/platform/gles/OutsideView.h"

namespace {

// A camera at the origin looking down GL's -z, 60 degrees high and wide, seeing from 0.3 to
// 100: at 10 ahead it sees 5.77 to each side.
const glm::mat4 kProjection = glm::perspective(glm::radians(60.0f), 1.0f, 0.3f, 100.0f);

TEST(OutsideViewTest, OnlyABoxWhollyBeyondOneFaceOfTheViewIsOutside) {
    const glm::mat4 one(1.0f);
    const glm::mat4 shear = glm::mat4(glm::vec4(1, 0, 0, 0), glm::vec4(8, 1, 0, 0),
                                      glm::vec4(0, 0, 1, 0), glm::vec4(0, 0, 0, 1));
    struct Case {
        const char* what;
        glm::mat4 model;
        glm::vec3 min, max;
        bool outside;
    };
    for (const Case& c : {
             Case{"ahead", one, {-1, -1, -11}, {1, 1, -9}, false},
             Case{"across the left face", one, {-7.5f, -1, -11}, {-5.5f, 1, -9}, false},
             Case{"wholly left", one, {-9, -1, -11}, {-7, 1, -9}, true},
             Case{"wholly above", one, {-1, 7, -11}, {1, 9, -9}, true},
             Case{"behind the eye", one, {-1, -1, 5}, {1, 1, 7}, true},
             Case{"behind and to the left", one, {-30, -1, 1}, {-20, 1, 3}, true},
             Case{"nearer than the near face",
                  one,
                  {-0.1f, -0.1f, -0.2f},
                  {0.1f, 0.1f, -0.1f},
                  true},
             Case{"beyond the far face", one, {-1, -1, -130}, {1, 1, -110}, true},
             Case{"round the eye", one, {-1, -1, -1}, {1, 1, 1}, false},
             // Its corners are left of the left face and right of the right one, none
             // beyond both: it crosses the view.
             Case{"a bar across the view", one, {-100, -0.1f, -10.1f}, {100, 0.1f, -9.9f}, false},
             Case{"moved out by its model",
                  glm::translate(one, {-20, 0, -10}),
                  {-1, -1, -1},
                  {1, 1, 1},
                  true},
             // Left of the view in its own axes, mirrored to the right: across the right
             // face, then wholly beyond it.
             Case{"mirrored across the right face",
                  glm::scale(one, {-1, 1, 1}),
                  {-7.5f, -1, -11},
                  {-5.5f, 1, -9},
                  false},
             Case{"mirrored wholly right",
                  glm::scale(one, {-1, 1, 1}),
                  {-21, -1, -11},
                  {-19, 1, -9},
                  true},
             // Sheared sideways by its height: the top of the box, at x 8 to 10, is right
             // of the view, but its bottom is in it.
             Case{"sheared across the right face", shear, {-1, 0, -11}, {1, 1, -9}, false},
             Case{"sheared wholly right", shear, {-1, 1, -11}, {1, 2, -9}, true},
         }) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(engine::OutsideView(kProjection * c.model, c.min, c.max), c.outside);
    }
}

}  // namespace
