#include "engine/ui/EventSystem.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Raycast.h"

namespace engine {

namespace {

EventSystem* FindActive(const Object& object) {
    if (!object.ActiveSelf()) return nullptr;
    auto* own = object.GetComponent<EventSystem>();
    if (own && own->Enabled()) return own;
    for (const Object* child : object.Children()) {
        if (EventSystem* found = FindActive(*child)) return found;
    }
    return nullptr;
}

}  // namespace

EventSystem* EventSystem::Current(const Scene& scene) {
    for (const Object* root : scene.Roots()) {
        if (EventSystem* found = FindActive(*root)) return found;
    }
    return nullptr;
}

Button* EventSystem::ButtonUnder(glm::vec2 screenPoint, glm::vec2 screen) const {
    if (!IsActiveAndEnabled()) return nullptr;
    Object* target = TopmostTargetUnder(GetScene(), screenPoint, screen);
    auto* button = target ? dynamic_cast<Button*>(PressHandlerOf(*target)) : nullptr;
    return button && button->Interactable() && button->IsActiveAndEnabled() ? button : nullptr;
}

Button* EventSystem::DeliverPress(glm::vec2 screenPoint, glm::vec2 screen) {
    Button* button = ButtonUnder(screenPoint, screen);
    return button && button->Press() ? button : nullptr;
}

}  // namespace engine
