#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

class Object;
class Scene;

// For every behaviour field that refers to an object, its name "Class.m_field" ("Class.m_field[2]"
// for an element of an array field) paired with the object it refers to, in tree order.
std::vector<std::pair<std::string, Object*>> FieldReferences(const Scene& scene);

// The active interface element an input script or a test names: by object name, else by a
// behaviour field "Class.m_field" that refers to it, else by a button's action description
// such as "MenuPlane.Next()". Topmost first when several match; nullptr when none does.
Object* FindElement(const Scene& scene, std::string_view name, glm::vec2 screen);

// The centre of an element's rect on screen, in pixels.
std::optional<glm::vec2> ElementCentre(const Object& element, glm::vec2 screen);

}  // namespace engine
