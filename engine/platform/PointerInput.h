#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/core/Input.h"

namespace engine {

// A platform's mouse and fingers as the engine's touches, the way a phone's would be: the
// mouse is the primary pointer and touch 0; fingers are touches 1 and up, the first of them
// also the primary pointer when the mouse is not down. A touch that begins and ends within
// one frame ends on the next, so its press is still seen. Positions are the drawable's
// pixels from the bottom-left corner.
class PointerInput {
public:
    static constexpr int kMouseTouch = 0;

    // Before the frame's events: ends the touches that were lifted in the frame they began.
    void BeginFrame(Input& input);

    void MouseDown(Input& input, glm::vec2 at);
    void MouseMove(Input& input, glm::vec2 to);
    void MouseUp(Input& input, glm::vec2 at);

    // `finger` is the platform's own name for the finger, kept while it touches.
    void FingerDown(Input& input, int64_t finger, glm::vec2 at);
    void FingerMove(Input& input, int64_t finger, glm::vec2 to);
    void FingerUp(Input& input, int64_t finger);

    // A touch the platform makes by itself (`fromKey`: a key standing for a finger on a half
    // of the screen, which steers but presses no control).
    void Press(Input& input, int touch, glm::vec2 at, bool primary, bool fromKey = false);
    void Move(Input& input, int touch, glm::vec2 to, bool primary);
    void Release(Input& input, int touch, bool primary);

private:
    struct Finger {
        int64_t platform;
        int touch;
    };
    Finger* FindFinger(int64_t finger);

    bool m_mouseDown = false;
    int m_primaryFinger = -1;  // the touch id of the finger that is the primary pointer
    std::array<Finger, Input::kMaxTouches> m_fingers{};
    size_t m_fingerCount = 0;
    std::array<int, Input::kMaxTouches> m_lateReleases{};  // touch ids to end next frame
    size_t m_lateReleaseCount = 0;
    bool m_latePrimaryRelease = false;
};

// Where the touch of this id is in the frame's input, or null.
Touch* FindTouch(Input& input, int id);

}  // namespace engine
