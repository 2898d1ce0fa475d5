#pragma once

#include <string_view>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace engine {

class Button;

// Hands presses to the interface's buttons, only while its object is active and the
// component enabled (the menu switches it off while its screens slide). A press goes to the
// raycast target on top at the press point: to its button if it is one or lies inside one,
// and then only if that button is interactable; anything else on top swallows the press.
class EventSystem : public Component {
public:
    AERODASH_TRACKED_COMPONENT(EventSystem);
    using Component::Component;
    std::string_view ClassName() const override { return "EventSystem"; }

    // The first active and enabled event system of the scene in tree order, or nullptr.
    static EventSystem* Current(const Scene& scene);

    // The button a press at a screen point (pixels) would run now, or nullptr: the target on
    // top there, when it is an interactable button or lies inside one.
    Button* ButtonUnder(glm::vec2 screenPoint, glm::vec2 screen) const;
    // The button a press on this target (nullptr for none) would run now, or nullptr.
    Button* ButtonOf(const Object* target) const;
    // Delivers one press at a screen point and returns the button whose action ran, or
    // nullptr.
    Button* DeliverPress(glm::vec2 screenPoint, glm::vec2 screen);
};

}  // namespace engine
