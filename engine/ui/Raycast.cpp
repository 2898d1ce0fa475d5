/*
 * Finds the interface objects under a screen point and the component a press on one goes to. The
 * scene queries walk the interface in drawing order, so a later match lies above an earlier one;
 * TopmostOf reads an already gathered list from its end instead. PressHandlerOf then climbs from
 * the object found.
 */
#include "engine/ui/Raycast.h"

#include <glm/vector_relational.hpp>

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTree.h"

namespace engine {

namespace {

template <class T>
T* EnabledComponent(const Object& object) {
    T* c = object.GetComponent<T>();
    return c && c->Enabled() ? c : nullptr;
}

template <class F>
void ForEachTargetUnder(const Scene& scene, glm::vec2 screenPoint, glm::vec2 screen, F&& f) {
    ForEachInterfaceObject(scene, screen, [&](Object& object, const RectFrame& frame) {
        if (IsRaycastTarget(object) && frame.ContainsScreenPoint(screenPoint)) f(object);
    });
}

}  // namespace

bool IsRaycastTarget(const Object& object) {
    const Image* image = EnabledComponent<Image>(object);
    const Text* text = EnabledComponent<Text>(object);
    return (image && image->RaycastTarget()) || (text && text->RaycastTarget()) ||
           EnabledComponent<Button>(object) || EnabledComponent<Joystick>(object);
}

Object* TopmostTargetUnder(const Scene& scene, glm::vec2 screenPoint, glm::vec2 screen) {
    Object* topmost = nullptr;
    // Each match replaces the one before, which leaves the last drawn.
    ForEachTargetUnder(scene, screenPoint, screen, [&](Object& o) { topmost = &o; });
    return topmost;
}

Object* TopmostOf(const std::vector<TargetFrame>& targets, glm::vec2 screenPoint) {
    for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
        // Only a cheap first test: the box round a turned rect also covers points outside it, so
        // the frame itself has the final say.
        const bool near = glm::all(glm::greaterThanEqual(screenPoint, it->screen.min)) &&
                          glm::all(glm::lessThanEqual(screenPoint, it->screen.max));
        if (near && it->frame.ContainsScreenPoint(screenPoint)) return it->object;
    }
    return nullptr;
}

void ElementsUnderPoint(const Scene& scene, glm::vec2 screenPoint, std::vector<Object*>& out,
                        glm::vec2 screen) {
    out.clear();
    ForEachTargetUnder(scene, screenPoint, screen, [&](Object& o) { out.push_back(&o); });
    std::reverse(out.begin(), out.end());
}

Component* PressHandlerOf(const Object& target) {
    // A disabled button or joystick is passed over and the climb goes on. On an object with both
    // enabled the button wins, and the canvas's own object is still asked before the climb stops.
    for (const Object* o = &target; o; o = o->Parent()) {
        if (Button* button = EnabledComponent<Button>(*o)) return button;
        if (Joystick* joystick = EnabledComponent<Joystick>(*o)) return joystick;
        if (o->GetComponent<Canvas>()) break;  // the interface ends at its canvas
    }
    return nullptr;
}

}  // namespace engine
