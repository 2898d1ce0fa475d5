/*
 * Converts between floating-point numbers and their text, with fmt writing and fast_float reading.
 */
#include "engine/core/FloatText.h"

#include <fast_float/fast_float.h>
#include <fmt/format.h>

#include <cmath>

namespace engine {

double ShortestDouble(float value) {
    char text[32];
    // The text is not null-terminated; end marks where it stops.
    const char* end = fmt::format_to_n(text, sizeof text, "{}", value).out;
    double shortest = 0.0;
    ParseFloat(text, end, shortest);
    return shortest;
}

template <class T>
std::from_chars_result ParseFloat(const char* first, const char* last, T& value) {
    // Parsed aside, so value keeps its old content on failure.
    T parsed{};
    const fast_float::from_chars_result read = fast_float::from_chars(first, last, parsed);
    if (read.ec != std::errc()) return {read.ptr, read.ec};
    // fast_float rounds an overflowing number to infinity; only "inf" itself is one.
    const char* digits = first != last && *first == '-' ? first + 1 : first;
    const bool infinityText = digits != last && (*digits == 'i' || *digits == 'I');
    // "1e39" read as a float becomes infinite but starts with a digit, so it is out of range;
    // "-inf" passes once its sign is skipped.
    if (std::isinf(parsed) && !infinityText) return {read.ptr, std::errc::result_out_of_range};
    value = parsed;
    return {read.ptr, std::errc()};
}

// The template's body is only here, so these are the types other files can link against.
template std::from_chars_result ParseFloat<float>(const char*, const char*, float&);
template std::from_chars_result ParseFloat<double>(const char*, const char*, double&);

}  // namespace engine
