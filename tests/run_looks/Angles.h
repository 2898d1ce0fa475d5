#pragma once

#include <cmath>

namespace run_looks {

// An angle in degrees brought into (-180, 180].
inline float Signed(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a > 180.0f) a -= 360.0f;
    if (a <= -180.0f) a += 360.0f;
    return a;
}

}  // namespace run_looks
