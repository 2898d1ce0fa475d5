#pragma once

#include <glm/geometric.hpp>

namespace game {

// Positions and colours count as equal when the squared distance of their components is
// below 1e-10: an interpolation that lands on its end value is seen to have arrived.
template <class Vec>
bool Same(const Vec& a, const Vec& b) {
    const Vec d = a - b;
    return glm::dot(d, d) < 1e-10f;
}

}  // namespace game
