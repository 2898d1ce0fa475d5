#include "engine/platform/headless/InputScriptPlayer.h"

namespace engine {

namespace {

constexpr int kFingerId = 0;

// The arrow key a push of the stick presses, as the desktop's controller does.
std::string_view StickKey(std::string_view direction) {
    if (direction == "up") return "Up";
    if (direction == "down") return "Down";
    if (direction == "left") return "Left";
    return "Right";
}

}  // namespace

InputScriptPlayer::InputScriptPlayer(std::vector<ScriptAction> actions, ElementLocator locator)
    : m_actions(std::move(actions)), m_locator(std::move(locator)) {}

void InputScriptPlayer::PointerDown(Input& input, glm::vec2 at) {
    input.pointer = at;
    input.primaryHeld = true;
    input.primaryPressedThisFrame = true;
    input.touches[0] = Touch{kFingerId, at, TouchPhase::Began};
    input.touchCount = 1;
}

void InputScriptPlayer::PointerMove(Input& input, glm::vec2 to) {
    input.pointer = to;
    if (input.touchCount == 0) return;
    input.touches[0].position = to;
    if (input.touches[0].phase != TouchPhase::Began) input.touches[0].phase = TouchPhase::Moved;
}

void InputScriptPlayer::PointerUp(Input& input) {
    if (!input.primaryHeld) return;
    input.primaryHeld = false;
    input.primaryReleasedThisFrame = true;
    if (input.touchCount > 0) input.touches[0].phase = TouchPhase::Ended;
}

void InputScriptPlayer::Apply(double time, Input& input) {
    if (m_releasePending) {
        PointerUp(input);
        m_releasePending = false;
    }
    while (m_next < m_actions.size() && m_actions[m_next].time <= time) {
        const ScriptAction& a = m_actions[m_next++];
        glm::vec2 xy(a.values.x, a.values.y);
        switch (a.kind) {
            case ScriptAction::Kind::Down:
                PointerDown(input, xy);
                break;
            case ScriptAction::Kind::Move:
                PointerMove(input, xy);
                break;
            case ScriptAction::Kind::Up:
                PointerUp(input);
                break;
            case ScriptAction::Kind::Tap:
                PointerDown(input, xy);
                m_releasePending = true;
                break;
            case ScriptAction::Kind::TapUi: {
                std::optional<glm::vec2> at = m_locator ? m_locator(a.name) : std::nullopt;
                if (!at) {
                    throw InputScriptError("input script line " + std::to_string(a.line) +
                                           ": no active interface element \"" + a.name + "\" at " +
                                           std::to_string(time) + " s");
                }
                PointerDown(input, *at);
                m_releasePending = true;
                break;
            }
            case ScriptAction::Kind::Key:
                input.PressKey(a.name);
                break;
            case ScriptAction::Kind::Button:
                input.PressKey(KeyOfControllerButton(a.name));
                break;
            case ScriptAction::Kind::Stick:
                input.PressKey(StickKey(a.name));
                break;
            case ScriptAction::Kind::Joystick:
                input.stickActive = true;
                input.stickX = a.values.x;
                break;
            case ScriptAction::Kind::JoystickRelease:
                input.stickActive = false;
                input.stickX = 0.0f;
                break;
            case ScriptAction::Kind::Gravity:
                input.gravity = a.values;
                break;
            case ScriptAction::Kind::FocusLost:
            case ScriptAction::Kind::FocusGained:
                m_background = a.kind == ScriptAction::Kind::FocusLost;
                break;
        }
        // A tap needs a frame of its own before the next action can move the finger.
        if (m_releasePending) break;
    }
}

}  // namespace engine
