#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include <SDL.h>
#include <glm/vec2.hpp>

#include "engine/core/Input.h"
#include "engine/platform/KeyTouches.h"
#include "engine/platform/PointerInput.h"

namespace engine {

// How SDL's window coordinates map to the drawable's pixels, whose origin is the
// bottom-left corner: on a high-DPI screen a point is several pixels.
struct PointerSpace {
    glm::ivec2 window{1, 1};    // points
    glm::ivec2 drawable{1, 1};  // pixels

    // The centre of the pixel under a window point (origin top-left).
    glm::vec2 FromWindow(int x, int y) const;
    // A finger's position as SDL gives it, 0..1 across the window from the top-left.
    glm::vec2 FromNormalised(float x, float y) const;
};

// Turns SDL's events into the engine's input, the way a phone's would be: the mouse and
// fingers as PointerInput makes them; the Left and Right keys hold a touch on
// that half of the screen (a touch that steers but presses no control); a game controller's
// left stick is the joystick's stick, and a push of it past half way presses an arrow key
// once; its buttons press the keys KeyOfControllerButton names; Escape and Android's back
// key press "Escape".
class DesktopInput {
public:
    static constexpr int kMouseTouch = PointerInput::kMouseTouch;
    static constexpr int kLeftKeyTouch = engine::kLeftKeyTouch;
    static constexpr int kRightKeyTouch = engine::kRightKeyTouch;
    static constexpr float kStickDeadZone = 0.15f;
    static constexpr float kStickPush = 0.5f;  // a push this far moves the focus once
    static constexpr size_t kKeyCount = 12;    // the keys the game knows, by SDL key code

    // What an event asks of the window rather than of the game.
    enum class Request { None, Quit, ToggleFullscreen };

    DesktopInput() = default;
    ~DesktopInput();
    DesktopInput(const DesktopInput&) = delete;
    DesktopInput& operator=(const DesktopInput&) = delete;

    // Before the frame's events: ends the touches that were lifted in the frame they began.
    void BeginFrame(Input& input);
    Request Handle(const SDL_Event& event, const PointerSpace& space, Input& input);
    // The window is out of the player's sight or hands: unfocused, minimised or hidden.
    bool InBackground() const { return m_unfocused || m_minimised || m_hidden; }
    // After the frame's events: the keys held, and the keys' touches where the screen is now.
    void EndFrame(const PointerSpace& space, Input& input);

private:
    Request Key(Input& input, const SDL_KeyboardEvent& event, const PointerSpace& space);
    // A key of kKeys going down or up, from the keyboard or a controller's button.
    void Change(Input& input, size_t key, bool down, const PointerSpace& space);
    void Fingers(Input& input, const SDL_Event& event, const PointerSpace& space);
    void Controllers(Input& input, const SDL_Event& event, const PointerSpace& space);
    void StickPush(Input& input, int& pushed, float value, std::string_view positive,
                   std::string_view negative);
    void Window(const SDL_WindowEvent& event);

    PointerInput m_pointers;
    std::array<bool, kKeyCount> m_held{};
    int m_stickPushX = 0;  // -1, 0 or 1: which way the left stick is pushed past half way
    int m_stickPushY = 0;
    std::vector<SDL_GameController*> m_controllers;
    bool m_unfocused = false;
    bool m_minimised = false;
    bool m_hidden = false;
};

}  // namespace engine
