#pragma once

#include <filesystem>
#include <glm/glm.hpp>
#include <vector>

namespace assets_test {

// A PNG decoded to RGBA with channels in 0..1.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<glm::vec4> pixels;

    const glm::vec4& at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    // Mean colour over the pixel rectangle [x0, x1) x [y0, y1).
    glm::vec4 mean(int x0, int y0, int x1, int y1) const;
};

// Throws when the file is missing or not a PNG.
Picture read_png(const std::filesystem::path& path);

}  // namespace assets_test
