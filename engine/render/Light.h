#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {

// The directional light of the scene (the sun): it shines along its object's z axis.
class Light : public Component {
public:
    AERODASH_TRACKED_COMPONENT(Light);
    using Component::Component;
    std::string_view ClassName() const override { return "Light"; }

    glm::vec3 colour{1.0f, 0.96f, 0.88f};
    float intensity = 1.0f;
};

}  // namespace engine
