#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/RectFrame.h"

namespace engine {

class Component;
class Object;
class Scene;

// Whether presses land on this object: it carries an enabled image or text marked as a
// raycast target, an enabled button, or an enabled joystick (whose rect is its zone).
bool IsRaycastTarget(const Object& object);

// The raycast target drawn on top at a screen point (pixels), or nullptr.
Object* TopmostTargetUnder(const Scene& scene, glm::vec2 screenPoint, glm::vec2 screen);

struct TargetFrame {
    Object* object;
    RectFrame frame;
    Bounds screen;  // of its quad on screen, to pass over it quickly
};
// The topmost at a screen point of raycast targets gathered in drawing order (the last drawn
// is on top), or nullptr: for asking what lies under many points after one walk of the
// interface.
Object* TopmostOf(const std::vector<TargetFrame>& targets, glm::vec2 screenPoint);

// Every raycast target under a screen point, topmost first; out is cleared first.
void ElementsUnderPoint(const Scene& scene, glm::vec2 screenPoint, std::vector<Object*>& out,
                        glm::vec2 screen);

// What a press on a target goes to: the nearest enabled button or joystick on the target or
// its ancestors, or nullptr when there is none (a press on a plain image goes nowhere).
Component* PressHandlerOf(const Object& target);

}  // namespace engine
