#pragma once

#include <string>

namespace game {

// A number as a "000"-style pattern shows it: rounded half away from zero to a whole
// number, zero-filled on the left to at least `digits` digits, with a minus sign in front
// of a negative value ("-0003" for four digits). Texts of up to 15 characters stay in
// std::string's own buffer, so a label refreshed every frame allocates nothing.
std::string DigitPattern(float value, int digits);

}  // namespace game
