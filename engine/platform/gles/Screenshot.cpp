/*
 * Reads the framebuffer back as tightly packed RGBA, turns the rows over in a second buffer, makes
 * the pixels opaque and encodes them.
 */
#include "engine/platform/gles/Screenshot.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "engine/platform/gles/Gl.h"
#include <stb/stb_image_write.h>

namespace engine {

void WriteScreenshot(const std::filesystem::path& file, glm::ivec2 size) {
    const size_t row = static_cast<size_t>(size.x) * 4;
    std::vector<uint8_t> pixels(row * static_cast<size_t>(size.y));
    // Rows must follow each other without padding, because the copy below steps by exactly row
    // bytes. The setting stays in the GL context afterwards.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL reads bottom row first; a PNG starts at the top.
    std::vector<uint8_t> flipped(pixels.size());
    for (int y = 0; y < size.y; ++y) {
        std::memcpy(&flipped[row * static_cast<size_t>(y)],
                    &pixels[row * static_cast<size_t>(size.y - 1 - y)], row);
    }
    // Alpha is byte 3 of each pixel; whatever blending left there would otherwise show as
    // transparency.
    for (size_t i = 3; i < flipped.size(); i += 4)
        flipped[i] = 255;
    if (!stbi_write_png(file.c_str(), size.x, size.y, 4, flipped.data(), static_cast<int>(row))) {
        throw std::runtime_error("screenshot " + file.string() + " cannot be written");
    }
}

}  // namespace engine
