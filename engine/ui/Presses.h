#pragma once

#include "engine/core/Input.h"

namespace engine {

// Calls f(glm::vec2 position, const Touch* touch) for each finger that went down this frame
// (a key's stand-in finger is none),
// or for the primary pointer (touch == nullptr) when no finger is on the screen at all: a
// touch screen also moves the primary pointer with its first finger, and a press must
// count once.
template <class F>
void ForEachPressBegan(const Input& input, F&& f) {
    if (input.touchCount > 0) {
        for (size_t i = 0; i < input.touchCount; ++i) {
            const Touch& touch = input.touches[i];
            if (touch.phase == TouchPhase::Began && !touch.fromKey) f(touch.position, &touch);
        }
    } else if (input.primaryPressedThisFrame) {
        f(input.pointer, nullptr);
    }
}

}  // namespace engine
