/*
 * Merges mouse, finger and key events into the touch list and primary pointer of one Input. The
 * mouse and finger handlers choose a touch id and decide whether it is primary, then hand over to
 * Press, Move and Release, which alone edit the touches during the events. A release that arrives
 * while its touch is still in the Began phase is queued, and BeginFrame applies it, so BeginFrame
 * must run before the frame's events.
 */
#include "engine/platform/PointerInput.h"

#include <algorithm>

namespace engine {

Touch* FindTouch(Input& input, int id) {
    for (size_t i = 0; i < input.touchCount; ++i) {
        if (input.touches[i].id == id) return &input.touches[i];
    }
    return nullptr;
}

void PointerInput::BeginFrame(Input& input) {
    for (size_t i = 0; i < m_lateReleaseCount; ++i) {
        if (Touch* touch = FindTouch(input, m_lateReleases[i])) touch->phase = TouchPhase::Ended;
    }
    m_lateReleaseCount = 0;
    // The primary pointer's delayed release is kept apart from the touch queue because it changes
    // the held and released flags, not a phase.
    if (m_latePrimaryRelease) {
        input.primaryHeld = false;
        input.primaryReleasedThisFrame = true;
        m_latePrimaryRelease = false;
    }
}

void PointerInput::Press(Input& input, int id, glm::vec2 at, bool primary, bool fromKey) {
    if (primary) {
        input.pointer = at;
        input.primaryHeld = true;
        input.primaryPressedThisFrame = true;
        m_latePrimaryRelease = false;
    }
    // A new press cancels a release still queued for the same id; otherwise BeginFrame would end
    // the new touch while it is held. The last queued id fills the gap, as their order does not
    // matter.
    auto late = std::find(m_lateReleases.begin(), m_lateReleases.begin() + m_lateReleaseCount, id);
    if (late != m_lateReleases.begin() + m_lateReleaseCount) {
        *late = m_lateReleases[--m_lateReleaseCount];
    }
    if (Touch* touch = FindTouch(input, id)) {
        *touch = {id, at, TouchPhase::Began, fromKey};
    } else if (input.touchCount < Input::kMaxTouches) {
        input.touches[input.touchCount++] = {id, at, TouchPhase::Began, fromKey};
    }
}

void PointerInput::Move(Input& input, int id, glm::vec2 to, bool primary) {
    if (primary) input.pointer = to;
    if (Touch* touch = FindTouch(input, id)) {
        touch->position = to;
        // A touch that begins and moves in one frame stays Began, since Release relies on that
        // phase to delay the end.
        if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
    }
}

void PointerInput::Release(Input& input, int id, bool primary) {
    Touch* touch = FindTouch(input, id);
    // A touch that found no room in the list counts as not begun, so its primary release takes
    // effect at once.
    bool began = touch && touch->phase == TouchPhase::Began;
    if (began) {
        if (m_lateReleaseCount < m_lateReleases.size()) m_lateReleases[m_lateReleaseCount++] = id;
    } else if (touch) {
        touch->phase = TouchPhase::Ended;
    }
    if (!primary) return;
    if (began) {
        m_latePrimaryRelease = true;
    } else {
        input.primaryHeld = false;
        input.primaryReleasedThisFrame = true;
    }
}

void PointerInput::MouseDown(Input& input, glm::vec2 at) {
    m_mouseDown = true;
    Press(input, kMouseTouch, at, m_primaryFinger < 0);
}

void PointerInput::MouseMove(Input& input, glm::vec2 to) {
    Move(input, kMouseTouch, to, m_primaryFinger < 0);
}

void PointerInput::MouseUp(Input& input, glm::vec2 at) {
    // A button release without a press that was seen here must not release the primary pointer.
    if (!m_mouseDown) return;
    m_mouseDown = false;
    const bool primary = m_primaryFinger < 0;
    Move(input, kMouseTouch, at, primary);
    Release(input, kMouseTouch, primary);
}

PointerInput::Finger* PointerInput::FindFinger(int64_t finger) {
    auto* end = m_fingers.begin() + m_fingerCount;
    auto* known =
        std::find_if(m_fingers.begin(), end, [&](const Finger& f) { return f.platform == finger; });
    return known == end ? nullptr : known;
}

void PointerInput::FingerDown(Input& input, int64_t finger, glm::vec2 at) {
    // A repeated down, or a finger beyond the table's size, is dropped; with no entry, the later
    // moves and lift of such an extra finger do nothing.
    if (FindFinger(finger) || m_fingerCount == m_fingers.size()) return;
    auto* begin = m_fingers.begin();
    auto* end = begin + m_fingerCount;
    // Takes the lowest free id from 1 up, as 0 is the mouse: with 1 and 3 in use, the new finger
    // gets 2.
    int id = 1;
    while (std::any_of(begin, end, [&](const Finger& f) { return f.touch == id; }))
        ++id;
    const bool primary = !m_mouseDown && m_primaryFinger < 0;
    if (primary) m_primaryFinger = id;
    m_fingers[m_fingerCount++] = {finger, id};
    Press(input, id, at, primary);
}

void PointerInput::FingerMove(Input& input, int64_t finger, glm::vec2 to) {
    if (const Finger* known = FindFinger(finger)) {
        Move(input, known->touch, to, known->touch == m_primaryFinger);
    }
}

void PointerInput::FingerUp(Input& input, int64_t finger) {
    Finger* known = FindFinger(finger);
    if (!known) return;
    const int id = known->touch;
    const bool primary = id == m_primaryFinger;
    Release(input, id, primary);
    // The role is not handed to a finger already down; a later FingerDown claims it if the mouse
    // is up.
    if (primary) m_primaryFinger = -1;
    *known = m_fingers[--m_fingerCount];
}

}  // namespace engine
