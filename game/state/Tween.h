#pragma once

#include <algorithm>

#include <glm/geometric.hpp>

namespace game {

// What the game's timed changes (fades, slides, speed changes) share.

// How far a change of `duration` seconds has come after `elapsed`: 0..1, and done at once
// when it has no duration.
inline float Fraction(float elapsed, float duration) {
    if (duration <= 0.0f) return 1.0f;
    return std::clamp(elapsed / duration, 0.0f, 1.0f);
}

// Values, positions and colours count as equal when the squared distance of their
// components is below 1e-10: an interpolation that lands on its end value is seen to have
// arrived.
template <class V>
bool Same(const V& a, const V& b) {
    const V d = a - b;
    return glm::dot(d, d) < 1e-10f;
}

}  // namespace game
