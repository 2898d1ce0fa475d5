/*
 * Decodes an image file with stb_image and answers questions about its colours. The bytes stay in
 * the decoder's order, top row first; At turns the row round, and Mean and CountNear read through
 * it.
 */
#include "tests/desktop/support/Picture.h"

#include <memory>
#include <stdexcept>
#include <unordered_set>

#include <stb/stb_image.h>
#include <glm/common.hpp>

namespace desktop_testing {

Picture Picture::Load(const std::filesystem::path& file) {
    Picture picture;
    int channels = 0;
    // The 4 asks for four channels whatever the file has. The pointer frees the decoder's buffer
    // even if the copy below throws.
    std::unique_ptr<uint8_t, void (*)(void*)> pixels(
        stbi_load(file.c_str(), &picture.size.x, &picture.size.y, &channels, 4), stbi_image_free);
    if (!pixels)
        throw std::runtime_error("cannot read " + file.string() + ": " + stbi_failure_reason());
    picture.rgba.assign(pixels.get(), pixels.get() + picture.size.x * picture.size.y * 4);
    return picture;
}

glm::vec3 Picture::At(glm::ivec2 pixel) const {
    // A pixel outside takes the nearest edge pixel, so a box reaching over the edge counts edge
    // pixels repeatedly.
    pixel = glm::clamp(pixel, glm::ivec2(0), size - 1);
    size_t at = (static_cast<size_t>(size.y - 1 - pixel.y) * size.x + pixel.x) * 4;
    return glm::vec3(rgba[at], rgba[at + 1], rgba[at + 2]) / 255.0f;
}

glm::vec3 Picture::Mean(glm::ivec2 min, glm::ivec2 max) const {
    glm::vec3 sum(0.0f);
    int n = 0;
    for (int y = min.y; y < max.y; ++y) {
        for (int x = min.x; x < max.x; ++x, ++n)
            sum += At(glm::ivec2(x, y));
    }
    // An empty box gives black instead of a division by zero.
    return n ? sum / static_cast<float>(n) : sum;
}

int Picture::CountNear(glm::ivec2 min, glm::ivec2 max, glm::vec3 colour, float tolerance) const {
    int n = 0;
    for (int y = min.y; y < max.y; ++y) {
        for (int x = min.x; x < max.x; ++x) {
            glm::vec3 d = glm::abs(At(glm::ivec2(x, y)) - colour);
            if (d.r <= tolerance && d.g <= tolerance && d.b <= tolerance) ++n;
        }
    }
    return n;
}

size_t Picture::DistinctColours() const {
    std::unordered_set<uint32_t> colours;
    // Alpha is left out, so pixels differing only in alpha count as one colour.
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
        colours.insert(rgba[i] | rgba[i + 1] << 8 | rgba[i + 2] << 16);
    return colours.size();
}

}  // namespace desktop_testing
