#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace desktop_testing {

// A PNG read back for checks, addressed like the screen: pixels from the bottom-left.
struct Picture {
    glm::ivec2 size{0};
    std::vector<uint8_t> rgba;

    // Throws std::runtime_error when the file is not a readable PNG.
    static Picture Load(const std::filesystem::path& file);
    // 0..1 per channel.
    glm::vec3 At(glm::ivec2 pixel) const;
    glm::vec3 At(glm::vec2 point) const { return At(glm::ivec2(point)); }
    // Mean colour over a box of pixels (min inclusive, max exclusive).
    glm::vec3 Mean(glm::ivec2 min, glm::ivec2 max) const;
    // Pixels of a box within `tolerance` (per channel) of a colour.
    int CountNear(glm::ivec2 min, glm::ivec2 max, glm::vec3 colour, float tolerance) const;
    size_t DistinctColours() const;
};

}  // namespace desktop_testing
