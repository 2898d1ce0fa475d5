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
    // Drops what lasts only one frame, before the next sampling.
    void EndFrame();
};

}  // namespace engine
