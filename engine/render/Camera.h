#pragma once

#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace engine {

// A perspective camera looking down its object's z axis. The main camera draws the 3D
// world; the interface is drawn over it.
class Camera : public Component {
public:
    AERODASH_TRACKED_COMPONENT(Camera);
    using Component::Component;
    std::string_view ClassName() const override { return "Camera"; }

    float fieldOfView = 60.0f;  // vertical, degrees
    // On a screen narrower than this (width over height) the view keeps the width it has at
    // this shape, seeing more above and below instead of less to the sides; 0: always vertical.
    float narrowestAspect = 0.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    glm::vec4 clearColour{0.53f, 0.75f, 0.95f, 1.0f};
    bool main = false;
};

}  // namespace engine
