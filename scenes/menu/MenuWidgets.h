#pragma once

#include <functional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/Text.h"
#include "scenes/ui/Widgets.h"

namespace engine {
class Button;
class Image;
class Object;
class Scene;
class UiRect;
}  // namespace engine

namespace game {
class InterfaceMainMenu;
}

namespace scenes::menu {

// The menu is laid out on the 1080 x 1920 design screen (y up from the bottom edge): every
// element is centred on a design point of a parent that fills the screen, so on a screen of
// another shape the layout stretches its spacing and keeps its sizes.
inline constexpr glm::vec2 kDesign{1080.0f, 1920.0f};
inline constexpr float kMargin = 48.0f;
inline constexpr glm::vec2 kPrimarySize{640.0f, 140.0f};
inline constexpr glm::vec4 kGood{0.2f, 0.78f, 0.36f, 1.0f};

// A screen panel: fills the canvas and slides by its width.
engine::Object& Panel(engine::Scene& scene, const std::string& name, engine::Object& canvas);
// An invisible group that fills its parent, so its children keep design coordinates.
engine::Object& Group(engine::Scene& scene, const std::string& name, engine::Object& parent);
engine::Object& At(engine::Scene& scene, const std::string& name, engine::Object& parent,
                   glm::vec2 centre, glm::vec2 size);
// The dark translucent backing of a group of texts.
engine::Image& Card(engine::Scene& scene, const std::string& name, engine::Object& parent,
                    glm::vec2 centre, glm::vec2 size);
engine::Text& TextAt(engine::Scene& scene, const std::string& name, engine::Object& parent,
                     glm::vec2 centre, glm::vec2 size, float fontSize, const std::string& text,
                     engine::TextAlignment alignment = engine::TextAlignment::MiddleCenter);
// A picture that takes no presses.
engine::Image& IconAt(engine::Scene& scene, const std::string& name, engine::Object& parent,
                      glm::vec2 centre, glm::vec2 size, const std::string& texture,
                      glm::vec4 colour = look::kWhite);
engine::Button& ButtonAt(engine::Scene& scene, const std::string& name, engine::Object& parent,
                         glm::vec2 centre, glm::vec2 size, const std::string& label,
                         glm::vec4 colour, const std::string& description,
                         std::function<void()> action);
// A button whose action is bound later by the behaviour that owns it.
engine::Button& UnboundButtonAt(engine::Scene& scene, const std::string& name,
                                engine::Object& parent, glm::vec2 centre, glm::vec2 size,
                                const std::string& label, glm::vec4 colour);
// The disabled-looking twin of a purchase control: the same control greyed to half opacity
// with the same label, whose only answer is the refused-purchase sound.
engine::Button& TwinAt(engine::Scene& scene, const std::string& name, engine::Object& parent,
                       glm::vec2 centre, glm::vec2 size, const std::string& label, glm::vec4 colour,
                       game::InterfaceMainMenu& menu);
// A bar whose fill grows from its left edge with its horizontal scale; returns the fill.
engine::UiRect& BarAt(engine::Scene& scene, const std::string& name, engine::Object& parent,
                      glm::vec2 centre, glm::vec2 size, glm::vec4 colour);
// The label a button is made with.
engine::Text& LabelOf(const engine::Button& button);
// A second fill in the same bar, drawn over the first one.
engine::UiRect& FillOver(engine::Scene& scene, const std::string& name, engine::UiRect& fill,
                         glm::vec4 colour);
engine::Text& Title(engine::Scene& scene, engine::Object& panel, const std::string& text);
// The control at the bottom-left corner that leaves a screen.
engine::Button& BackAt(engine::Scene& scene, const std::string& name, engine::Object& panel,
                       const std::string& description, std::function<void()> action);

}  // namespace scenes::menu
