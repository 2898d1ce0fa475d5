#pragma once

#include <cstdint>
#include <vector>

namespace assetgen {

// The same PNG with its image data deflated again by zlib at its best level: stb_image_write
// filters the rows well but deflates loosely, and the textures are most of the page's
// download. Throws std::runtime_error on a PNG it did not expect (not stb's own 8-bit RGBA or grey output).
std::vector<std::uint8_t> deflate_png_again(const std::vector<std::uint8_t>& png);

}  // namespace assetgen
