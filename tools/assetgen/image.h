#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace assetgen {

// An RGBA picture with float channels in 0..1 (display values, straight alpha),
// row 0 at the top as PNG and glTF texture coordinates expect.
class Image {
public:
    Image(int width, int height, glm::vec4 fill = glm::vec4(0.0f));

    int width() const { return width_; }
    int height() const { return height_; }
    glm::vec4& at(int x, int y) { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    const glm::vec4& at(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    // Lays `colour` over the pixel with the given coverage (source over).
    void blend(int x, int y, glm::vec4 colour, float coverage);

    std::vector<std::uint8_t> encode_png() const;

private:
    int width_;
    int height_;
    std::vector<glm::vec4> pixels_;
};

// A PNG of raw 8-bit pixels, row by row from the top, of 1 (grey) to 4 (RGBA) channels.
// Unfiltered rows suit a font atlas: smaller, and quicker to decode than stb's choice.
std::vector<std::uint8_t> encode_png(int width, int height, int channels,
                                     const std::vector<std::uint8_t>& raw, bool unfiltered = false);

}  // namespace assetgen
