/*
 * Decodes a PNG through stb_image into float RGBA pixels, stored row by row, and averages
 * rectangles of them.
 */
#include "image_reader.h"

#include <stb/stb_image.h>
#include <stdexcept>

namespace assets_test {

glm::vec4 Picture::mean(int x0, int y0, int x1, int y1) const {
    glm::vec4 sum(0.0f);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x)
            sum += at(x, y);
    }
    // The rectangle must hold at least one pixel: (2, 0, 5, 4) divides by 3 * 4 = 12.
    return sum / static_cast<float>((x1 - x0) * (y1 - y0));
}

Picture read_png(const std::filesystem::path& path) {
    int w = 0, h = 0, channels = 0;
    // Asking for 4 channels keeps the step of 4 below right whatever the file stores.
    unsigned char* data = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
    if (!data) throw std::runtime_error("cannot decode " + path.string());
    Picture p{w, h, std::vector<glm::vec4>(static_cast<size_t>(w) * h)};
    for (size_t i = 0; i < p.pixels.size(); ++i) {
        p.pixels[i] =
            glm::vec4(data[4 * i], data[4 * i + 1], data[4 * i + 2], data[4 * i + 3]) / 255.0f;
    }
    stbi_image_free(data);
    return p;
}

}  // namespace assets_test
