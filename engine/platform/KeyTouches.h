#pragma once

#include <string_view>

#include <glm/vec2.hpp>

#include "engine/core/Input.h"

namespace engine {

class PointerInput;

// The Left and Right arrow keys stand for a finger held in the middle of that half of the
// screen, the way a phone's player steers: a touch that steers but presses no control, so a
// held key eases the steering in exactly as a held finger does.
inline constexpr int kLeftKeyTouch = 100;
inline constexpr int kRightKeyTouch = 101;

// Where the key touch `touch` lies on a drawable of `size` pixels (origin bottom-left).
glm::vec2 KeyTouchPosition(int touch, glm::vec2 size);
// Presses or lifts the touch `key` stands for; a key other than Left and Right changes nothing.
void ChangeKeyTouch(PointerInput& pointers, Input& input, std::string_view key, bool down,
                    glm::vec2 size);
// After the frame's input: the held keys' touches where the screen now is.
void FollowKeyTouches(Input& input, glm::vec2 size);

}  // namespace engine
