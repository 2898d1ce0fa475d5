#pragma once

#include <functional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "scenes/ui/Widgets.h"

namespace engine {
class Button;
class Object;
class Scene;
class Text;
}  // namespace engine

namespace game {
class InterfaceMainMenu;
}

namespace scenes::menu {

// The menu's own controls, built of the interface's widgets and laid out in design points
// (Design): every screen panel fills the canvas.
inline constexpr float kMargin = 48.0f;
inline constexpr glm::vec2 kPrimarySize{640.0f, 140.0f};
inline constexpr glm::vec4 kGood{0.2f, 0.78f, 0.36f, 1.0f};

// The disabled-looking twin of a purchase control: the same control greyed to half opacity
// with the same label, whose only answer is the refused-purchase sound.
engine::Button& Twin(engine::Scene& scene, const std::string& name, engine::Object& parent,
                     glm::vec2 anchor, glm::vec2 size, const std::string& label, glm::vec4 colour,
                     game::InterfaceMainMenu& menu);
engine::Text& Title(engine::Scene& scene, engine::Object& panel, const std::string& text);
// The control at the bottom-left corner that leaves a screen.
engine::Button& BackButton(engine::Scene& scene, const std::string& name, engine::Object& panel,
                           const std::string& description, std::function<void()> action);

}  // namespace scenes::menu
