#pragma once

#include <array>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/physics/WorldShape.h"

namespace engine {

// A volume on an object that the physics world tests for overlaps on each fixed step. A
// trigger reports its overlaps to behaviours; the other side learns what it touched from
// this collider's object and its tag. Enable and disable through Component::SetEnabled.
class Collider : public Component {
public:
    AERODASH_COMPONENT_BASE(Collider, Component);
    AERODASH_TRACKED_COMPONENT(Collider);
    using Component::Component;

    bool isTrigger = false;
    glm::vec3 center{0.0f};  // offset of the shape in the object's local space

    // The shape in world space, through the object's full position, rotation and scale.
    virtual WorldShape Shape() const = 0;

protected:
    // The world position of `center` and the object's local axes as world vectors, each as
    // long as the scale along it.
    struct Placement {
        glm::vec3 center;
        std::array<glm::vec3, 3> axes;
    };
    Placement WorldPlacement() const;

    // Sizes must be finite and not negative; anything else throws std::invalid_argument
    // naming the collider, its object and the value, before the old size is touched.
    void CheckDimension(std::string_view name, float value) const;
};

}  // namespace engine
