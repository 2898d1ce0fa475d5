#pragma once

#include <charconv>

namespace engine {

// The double whose shortest text is the float's shortest text (0.1f gives 0.1, not
// 0.10000000149011612), so records and dumps show floats as the game does.
double ShortestDouble(float value);

// Reads a float or double from [first, last) by std::from_chars' rules (no leading '+'
// or space; "inf" and "nan" are numbers; a finite text too large for T is
// result_out_of_range), also on standard libraries without floating-point from_chars.
template <class T>
std::from_chars_result ParseFloat(const char* first, const char* last, T& value);

}  // namespace engine
