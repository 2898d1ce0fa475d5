#include "game/results/DigitPattern.h"

#include <cmath>

#include <fmt/format.h>

namespace game {

std::string DigitPattern(float value, int digits) {
    // Adding 0 turns a rounded -0 into 0, which the pattern shows without a sign.
    float whole = std::round(value) + 0.0f;
    int width = digits + (whole < 0.0f ? 1 : 0);
    return fmt::format("{:0{}.0f}", whole, width);
}

}  // namespace game
