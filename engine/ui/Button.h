#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace engine {

// A control that runs its action when pressed. A button that is not interactable still
// catches presses (what lies under it gets nothing) but does nothing with them, and its
// target image looks greyed to half opacity: the disabled-looking twin of the same control.
class Button : public Component {
public:
    using Component::Component;
    std::string_view ClassName() const override { return "Button"; }

    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool interactable) {
        m_interactable = interactable;
        InterfaceChanged();
    }
    // The control a keyboard or controller focuses first on its screen (see Focus).
    bool Primary() const { return m_primary; }
    void SetPrimary(bool primary) { m_primary = primary; }

    // The image whose look shows the button's state: the one set, else the image on the
    // button's own object (nullptr when there is none).
    Image* TargetImage() const;
    void SetTargetImage(Image& image) { m_target = &image; }
    // What the target image's colour is multiplied by when drawn: white while interactable,
    // half-opacity grey otherwise.
    glm::vec4 Tint() const;

    // The description names the action for input scripts and dumps, such as
    // "InterfaceMainMenu.NextMenu(PlayGame)". Both must be given: std::invalid_argument.
    void SetAction(std::string description, std::function<void()> action);
    const std::string& ActionDescription() const { return m_description; }
    // Runs the action if the button is interactable and enabled on an active object, as a
    // player's press would; true when it ran.
    bool Press();

private:
    bool m_interactable = true;
    bool m_primary = false;
    Ref<Image> m_target;
    std::string m_description;
    std::function<void()> m_action;
};

}  // namespace engine
