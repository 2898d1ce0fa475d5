/*
 * Routes a press from a screen point to a button's action. The point is resolved to the topmost
 * raycast target, the target to its press handler, and the handler to a button that can be pressed
 * now. A nullptr at any stage ends the route, and no target further down is tried.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Raycast.h"

namespace engine {

EventSystem* EventSystem::Current(const Scene& scene) {
    for (Component* component : scene.ActiveComponents<EventSystem>()) {
        // Only the first event system of an object counts, as a search by class finds.
        auto* events = static_cast<EventSystem*>(component);
        if (events->GetObject().GetComponent<EventSystem>() != events) continue;
        if (events->Enabled()) return events;
    }
    return nullptr;
}

Button* EventSystem::ButtonUnder(glm::vec2 screenPoint, glm::vec2 screen) const {
    if (!IsActiveAndEnabled()) return nullptr;
    return ButtonOf(TopmostTargetUnder(GetScene(), screenPoint, screen));
}

Button* EventSystem::ButtonOf(const Object* target) const {
    // Repeated from ButtonUnder because callers may come here directly with a target of their own.
    if (!IsActiveAndEnabled()) return nullptr;
    Component* handler = target ? PressHandlerOf(*target) : nullptr;
    // A press handler of another kind gives nullptr; the search does not go on to a button beyond
    // it.
    auto* button = handler ? handler->As<Button>() : nullptr;
    return button && button->Interactable() && button->IsActiveAndEnabled() ? button : nullptr;
}

Button* EventSystem::DeliverPress(glm::vec2 screenPoint, glm::vec2 screen) {
    Button* button = ButtonUnder(screenPoint, screen);
    // ButtonUnder does not check for an action, so a button without one is found there, but Press
    // returns false and the result is nullptr.
    return button && button->Press() ? button : nullptr;
}

}  // namespace engine
