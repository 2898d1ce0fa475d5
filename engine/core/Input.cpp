/*
 * Keeps a frame's input in fixed arrays, each with a count of the slots in use. Adding writes at
 * the count and lookups stop there, so slots past it may hold stale values. EndFrame resets the
 * one-frame state but leaves keysHeld alone.
 */
#include "engine/core/Input.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {

template <class Keys>
bool Contains(const Keys& keys, size_t count, std::string_view key) {
    return std::find(keys.begin(), keys.begin() + count, key) != keys.begin() + count;
}

}  // namespace

bool Input::KeyHeld(std::string_view key) const {
    return Contains(keysHeld, keysHeldCount, key);
}

bool Input::KeyPressed(std::string_view key) const {
    return Contains(keysPressed, keysPressedCount, key);
}

// Keeps only a view, so the name's characters must outlive the entry. Repeats, and keys beyond
// kMaxKeys, are dropped.
void Input::PressKey(std::string_view key) {
    if (!KeyPressed(key) && keysPressedCount < kMaxKeys) keysPressed[keysPressedCount++] = key;
}

void Input::HoldKey(std::string_view key) {
    if (!KeyHeld(key) && keysHeldCount < kMaxKeys) keysHeld[keysHeldCount++] = key;
}

void Input::UseKey(std::string_view key) {
    auto end = keysPressed.begin() + keysPressedCount;
    auto it = std::find(keysPressed.begin(), end, key);
    if (it == end) return;
    // Closes the gap in order: using "Space" in {"Left", "Space", "P"} moves "P" to slot 1 and
    // leaves a count of 2.
    std::move(it + 1, end, it);
    --keysPressedCount;
}

const char* KeyOfControllerButton(std::string_view button) {
    struct Mapping {
        std::string_view button;
        const char* key;
    };
    static constexpr std::array<Mapping, 8> kMappings{{
        {"dpup", "Up"},
        {"dpdown", "Down"},
        {"dpleft", "Left"},
        {"dpright", "Right"},
        {"a", "Return"},
        {"b", "Escape"},
        {"back", "Escape"},
        {"start", "P"},
    }};
    for (const Mapping& m : kMappings) {
        if (m.button == button) return m.key;
    }
    return nullptr;
}

void Input::EndFrame() {
    keysPressedCount = 0;
    primaryPressedThisFrame = false;
    primaryReleasedThisFrame = false;
    size_t kept = 0;
    for (size_t i = 0; i < touchCount; ++i) {
        if (touches[i].phase == TouchPhase::Ended) continue;
        // kept never passes i, so this overwrites no touch still to be read.
        touches[kept] = touches[i];
        touches[kept].phase = TouchPhase::Stationary;
        ++kept;
    }
    touchCount = kept;
}

}  // namespace engine
