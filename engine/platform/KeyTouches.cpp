/*
 * Plays the Left and Right keys as touches at fixed points of the drawable. Presses and lifts go
 * through PointerInput, so a key tapped within one frame is still seen.
 */
#include "engine/platform/KeyTouches.h"

#include "engine/platform/PointerInput.h"

namespace engine {

glm::vec2 KeyTouchPosition(int touch, glm::vec2 size) {
    // A 540 by 960 drawable puts the left touch at (135, 480) and the right at (405, 480).
    return {touch == kLeftKeyTouch ? size.x * 0.25f : size.x * 0.75f, size.y * 0.5f};
}

void ChangeKeyTouch(PointerInput& pointers, Input& input, std::string_view key, bool down,
                    glm::vec2 size) {
    if (key != "Left" && key != "Right") return;
    const int touch = key == "Left" ? kLeftKeyTouch : kRightKeyTouch;
    if (down) {
        pointers.Press(input, touch, KeyTouchPosition(touch, size), false, true);
    } else {
        pointers.Release(input, touch, false);
    }
}

void FollowKeyTouches(Input& input, glm::vec2 size) {
    for (int id : {kLeftKeyTouch, kRightKeyTouch}) {
        // Only the position is written, so a resize does not show up as a Moved phase.
        if (Touch* touch = FindTouch(input, id)) touch->position = KeyTouchPosition(id, size);
    }
}

}  // namespace engine
