#pragma once

#include <functional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Ref.h"

namespace engine {
class Button;
class Object;
class UiRect;
}  // namespace engine

namespace scenes::menu {

struct MenuBuild;

inline constexpr glm::vec4 kSpeedColour{0.96f, 0.55f, 0.16f, 1.0f};
inline constexpr glm::vec4 kReactivityColour{0.35f, 0.75f, 0.95f, 1.0f};

// A control that opens a screen by its name.
engine::Button& NextMenuButton(MenuBuild& b, const std::string& name, engine::Object& panel,
                               glm::vec2 centre, glm::vec2 size, const std::string& label,
                               glm::vec4 colour, const std::string& screen);
// A screen's Back control, which the back key also presses while the screen is shown.
engine::Button& ScreenBackButton(MenuBuild& b, const std::string& name, engine::Object& panel,
                                 const std::string& description, std::function<void()> action);
// The Back control that goes back to the screen's parent.
engine::Button& MenuBackButton(MenuBuild& b, const std::string& name, engine::Object& panel);
// The speed and reactivity bars of an aircraft, with their captions, on a card centred at y.
void AbilityBars(MenuBuild& b, engine::Object& panel, const std::string& prefix, float y,
                 engine::Ref<engine::UiRect>& speed, engine::Ref<engine::UiRect>& reactivity);

}  // namespace scenes::menu
