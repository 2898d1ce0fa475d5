/*
 * Replays parsed script actions as changes to the engine's input, one Apply call per frame. Apply
 * lifts the finger of an earlier tap, carries out the actions now due, then rebuilds the list of
 * held keys. A cursor into the sorted actions, the pending lift and the held keys carry over
 * between calls, so calls must come in order of time and once per frame.
 */
#include "engine/platform/headless/InputScriptPlayer.h"

#include <algorithm>

#include "engine/platform/KeyTouches.h"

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

InputScriptPlayer::InputScriptPlayer(std::vector<ScriptAction> actions, ElementLocator locator,
                                     ScreenSize screen)
    : m_actions(std::move(actions)), m_locator(std::move(locator)), m_screen(std::move(screen)) {}

// The script's finger leaves the touches of held keys where they are.
void InputScriptPlayer::PointerDown(Input& input, glm::vec2 at) {
    input.pointer = at;
    input.primaryHeld = true;
    input.primaryPressedThisFrame = true;
    const Touch finger{kFingerId, at, TouchPhase::Began};
    // A touch still listed under this id is overwritten, so the finger never appears twice. With
    // the touch list full no touch is added, but the pointer fields above still report the press.
    if (Touch* touch = FindTouch(input, kFingerId)) {
        *touch = finger;
    } else if (input.touchCount < Input::kMaxTouches) {
        input.touches[input.touchCount++] = finger;
    }
}

void InputScriptPlayer::PointerMove(Input& input, glm::vec2 to) {
    input.pointer = to;
    Touch* touch = FindTouch(input, kFingerId);
    if (!touch) return;
    touch->position = to;
    // A touch that began in this same frame stays Began, so a down and a move that fall due
    // together still show the start of the press.
    if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
}

void InputScriptPlayer::PointerUp(Input& input) {
    // Without a finger down there is nothing to lift, and no release is reported.
    if (!input.primaryHeld) return;
    input.primaryHeld = false;
    input.primaryReleasedThisFrame = true;
    if (Touch* touch = FindTouch(input, kFingerId)) touch->phase = TouchPhase::Ended;
}

// As a keyboard's key: it presses once when it goes down and is held until it goes up.
void InputScriptPlayer::Key(Input& input, std::string_view key, bool down) {
    const auto held = std::find(m_heldKeys.begin(), m_heldKeys.end(), key);
    // Returns when nothing would change: a key-down for a key already held, or a key-up for one
    // that is not.
    if (down == (held != m_heldKeys.end())) return;
    if (down) {
        // The stored view points at the name inside m_actions, which must therefore stay unchanged
        // while the key is held.
        m_heldKeys.push_back(key);
        input.PressKey(key);
    } else {
        m_heldKeys.erase(held);
    }
    ChangeKeyTouch(m_keyTouches, input, key, down, m_screen());
}

void InputScriptPlayer::Apply(double time, Input& input) {
    m_keyTouches.BeginFrame(input);
    // The lift comes before any new action, so a tap is down for exactly one frame and the next
    // press starts from a raised finger.
    if (m_releasePending) {
        PointerUp(input);
        m_releasePending = false;
    }
    // Late actions are caught up in one call: at 60 fps, actions at 0.51 and 0.515 s are both
    // applied in frame 31, at about 0.517 s.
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
                // The element is looked up only when the tap falls due, since it must be active at
                // that moment. Without a locator any tap-ui throws.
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
            case ScriptAction::Kind::KeyDown:
            case ScriptAction::Kind::KeyUp:
                Key(input, a.name, a.kind == ScriptAction::Kind::KeyDown);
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
                // Only the last focus change of a call is kept: a loss and a gain due together
                // leave just the gain.
                m_background = a.kind == ScriptAction::Kind::FocusLost;
                break;
        }
        // A tap needs a frame of its own before the next action can move the finger.
        if (m_releasePending) break;
    }
    // The list is rebuilt from zero each frame; otherwise released keys would remain in it and
    // held ones would be added again.
    input.keysHeldCount = 0;
    for (std::string_view key : m_heldKeys)
        input.HoldKey(key);
    // The screen size is asked for anew each frame, so the touches of held keys can follow a
    // change of size.
    if (!m_heldKeys.empty()) FollowKeyTouches(input, m_screen());
}

}  // namespace engine
