#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Input.h"
#include "engine/platform/PointerInput.h"
#include "engine/platform/headless/InputScript.h"

namespace engine {

// Feeds a parsed input script into the engine's input, frame by frame, as a finger,
// keyboard, controller stick and tilted device would.
class InputScriptPlayer {
public:
    // Screen centre of the active element a tap-ui names, or nothing when none matches.
    using ElementLocator = std::function<std::optional<glm::vec2>(std::string_view name)>;
    // The screen's size in pixels now, where a held arrow key's touch lies.
    using ScreenSize = std::function<glm::vec2()>;

    InputScriptPlayer(std::vector<ScriptAction> actions, ElementLocator locator, ScreenSize screen);

    // Applies every action due at or before `time`. Throws InputScriptError when a tap-ui
    // names no active element.
    void Apply(double time, Input& input);
    bool Finished() const { return m_next == m_actions.size() && !m_releasePending; }
    // Whether the last focus action applied sent the app to the background or back, once.
    std::optional<bool> TakeBackground() { return std::exchange(m_background, std::nullopt); }

private:
    void PointerDown(Input& input, glm::vec2 at);
    void PointerMove(Input& input, glm::vec2 to);
    void PointerUp(Input& input);

    void Key(Input& input, std::string_view key, bool down);

    std::vector<ScriptAction> m_actions;
    ElementLocator m_locator;
    ScreenSize m_screen;
    PointerInput m_keyTouches;
    std::vector<std::string_view> m_heldKeys;  // names in m_actions
    size_t m_next = 0;
    bool m_releasePending = false;  // a tap lifts its finger on the following frame
    std::optional<bool> m_background;
};

}  // namespace engine
