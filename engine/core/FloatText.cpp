#include "engine/core/FloatText.h"

#include <charconv>

namespace engine {

double ShortestDouble(float value) {
    char text[32];
    const char* end = std::to_chars(text, text + sizeof text, value).ptr;
    double shortest = 0.0;
    std::from_chars(text, end, shortest);
    return shortest;
}

}  // namespace engine
