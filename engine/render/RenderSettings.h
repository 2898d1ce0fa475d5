#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {

// The scene-wide light and fog, on one object of the scene.
class RenderSettings : public Component {
public:
    AERODASH_TRACKED_COMPONENT(RenderSettings);
    using Component::Component;
    std::string_view ClassName() const override { return "RenderSettings"; }

    glm::vec3 ambient{0.35f, 0.4f, 0.5f};
    glm::vec3 fogColour{0.53f, 0.75f, 0.95f};
    float fogStart = 150.0f;  // world units from the camera
    float fogEnd = 480.0f;
};

}  // namespace engine
