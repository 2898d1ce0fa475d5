#include "engine/core/Input.h"

#include <algorithm>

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

void Input::PressKey(std::string_view key) {
    if (!KeyPressed(key) && keysPressedCount < kMaxKeys) keysPressed[keysPressedCount++] = key;
}

void Input::HoldKey(std::string_view key) {
    if (!KeyHeld(key) && keysHeldCount < kMaxKeys) keysHeld[keysHeldCount++] = key;
}

void Input::EndFrame() {
    keysPressedCount = 0;
    primaryPressedThisFrame = false;
    primaryReleasedThisFrame = false;
    size_t kept = 0;
    for (size_t i = 0; i < touchCount; ++i) {
        if (touches[i].phase == TouchPhase::Ended) continue;
        touches[kept] = touches[i];
        touches[kept].phase = TouchPhase::Stationary;
        ++kept;
    }
    touchCount = kept;
}

}  // namespace engine
