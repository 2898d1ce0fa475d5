#pragma once

#include <string_view>

#include "engine/core/Component.h"

namespace engine {

// Marks an object as a physics body, moved only through its transform (kinematic).
// Trigger overlaps report only for pairs with a body on at least one side. The colliders
// on the body's object and below it belong to it, down to the next body; two colliders of
// one body never report each other. A disabled body counts as removed at once: its
// colliders belong to the next enabled body above, if any.
class Body : public Component {
public:
    AERODASH_TRACKED_COMPONENT(Body);
    using Component::Component;
    std::string_view ClassName() const override { return "Body"; }
};

}  // namespace engine
