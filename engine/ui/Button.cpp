/*
 * Works out which image shows a button's state, how that image is tinted, and whether a press runs
 * the action. The description and function are set only as a pair, so a press needs to test just
 * the function.
 */
#include "engine/ui/Button.h"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace engine {

Image* Button::TargetImage() const {
    if (Image* set = m_target.Get()) return set;
    return GetObject().GetComponent<Image>();
}

glm::vec4 Button::Tint() const {
    return m_interactable ? glm::vec4(1.0f) : glm::vec4(0.5f, 0.5f, 0.5f, 0.5f);
}

void Button::SetAction(std::string description, std::function<void()> action) {
    if (description.empty() || !action) {
        throw std::invalid_argument(
            fmt::format("Button on \"{}\": an action needs both a description and a function "
                        "(description \"{}\", function {})",
                        GetObject().Path(), description, action ? "given" : "missing"));
    }
    // Both arguments were checked above, so a throw leaves the previous action in place.
    m_description = std::move(description);
    m_action = std::move(action);
}

bool Button::Press() {
    if (!m_action || !m_interactable || !IsActiveAndEnabled()) return false;
    // A copy: the action may give the button another action while it runs.
    std::function<void()> action = m_action;
    // No member is read after this call, so changes the action makes to the button do not alter
    // the result.
    action();
    return true;
}

}  // namespace engine
