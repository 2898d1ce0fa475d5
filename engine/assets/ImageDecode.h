#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

// An image's pixels, four bytes (red, green, blue, alpha) each, row by row from the top.
struct Pixels {
    glm::ivec2 size{0};
    std::vector<uint8_t> rgba;
};

// A single-channel image (a grey PNG's levels), one byte a pixel, row by row from the top.
struct Levels {
    glm::ivec2 size{0};
    std::vector<uint8_t> levels;
};

// No side longer than this: the largest texture the renderer may be asked to take.
constexpr int kMaxImageSide = 8192;

// Decodes the bytes of a PNG file. Throws AssetError naming the file (where) and what is
// wrong: not a PNG, damaged, or larger than kMaxImageSide on a side.
Pixels DecodePng(std::span<const uint8_t> bytes, const std::string& where);
// The same, one channel: a grey image's levels (a colour image's are made grey).
Levels DecodePngLevels(std::span<const uint8_t> bytes, const std::string& where);

}  // namespace engine
