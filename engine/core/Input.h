#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int id = 0;
    glm::vec2 position{0.0f};  // screen pixels, origin at the bottom-left corner
    TouchPhase phase = TouchPhase::Began;
    // Held for a key (the arrows steer as a finger on that half of the screen would); it
    // steers, but presses no control.
    bool fromKey = false;
};

// What the platform sampled at the start of the frame. Fixed capacity, so sampling
// allocates nothing.
struct Input {
    static constexpr size_t kMaxTouches = 10;
    static constexpr size_t kMaxKeys = 8;

    std::array<Touch, kMaxTouches> touches{};
    size_t touchCount = 0;
    glm::vec2 pointer{0.0f};
    bool primaryHeld = false;
    bool primaryPressedThisFrame = false;
    bool primaryReleasedThisFrame = false;

    // Key names (SDL's: "Escape", "Left", "Right", "F11") held, and pressed this frame.
    std::array<std::string_view, kMaxKeys> keysHeld{};
    size_t keysHeldCount = 0;
    std::array<std::string_view, kMaxKeys> keysPressed{};
    size_t keysPressedCount = 0;

    // A game controller's stick, standing in for the on-screen joystick's deflection.
    bool stickActive = false;
    float stickX = 0.0f;

    glm::vec3 gravity{0.0f, -1.0f, 0.0f};  // in g, in the device's frame

    bool KeyHeld(std::string_view key) const;
    bool KeyPressed(std::string_view key) const;
    void PressKey(std::string_view key);
    void HoldKey(std::string_view key);
    // Takes back a key's press once something has acted on it, so nothing else does.
    void UseKey(std::string_view key);
    // Enter, Space or a controller's A: what a keyboard or controller player presses
    // where a touch player taps anywhere.
    bool ConfirmPressed() const { return KeyPressed("Return") || KeyPressed("Space"); }
    // A tap anywhere on the screen, or its keyboard or controller confirm.
    bool PressedAnywhere() const { return primaryPressedThisFrame || ConfirmPressed(); }
    // Drops what lasts only one frame, before the next sampling.
    void EndFrame();
};

// The key a game controller's button presses, by SDL's name of the button: the d-pad
// presses the arrow keys, "a" Return, "b" and "back" Escape, "start" P. nullptr for a
// button the game does not use.
const char* KeyOfControllerButton(std::string_view button);

}  // namespace engine
