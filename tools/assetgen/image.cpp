/*
 * Holds a float picture that drawing code blends into, and turns pixels into PNG bytes. The member
 * encoder converts to 8 bits and hands over to the free function, which lets stb write the PNG
 * into memory and then passes it through deflate_png_again.
 */
#include "image.h"

#include <stb/stb_image_write.h>
#include <algorithm>
#include <cmath>

#include "png_deflate.h"

namespace assetgen {

Image::Image(int width, int height, glm::vec4 fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, fill) {}

// White with coverage 0.5 over opaque black gives alpha 0.5 + 1 * 0.5 = 1 and grey 0.5. The
// coordinates must lie inside the picture.
void Image::blend(int x, int y, glm::vec4 colour, float coverage) {
    glm::vec4& dst = at(x, y);
    float a = colour.a * std::clamp(coverage, 0.0f, 1.0f);
    float out_a = a + dst.a * (1.0f - a);
    // Nothing over a clear pixel would divide by zero below.
    if (out_a <= 0.0f) return;
    glm::vec3 rgb = (glm::vec3(colour) * a + glm::vec3(dst) * dst.a * (1.0f - a)) / out_a;
    dst = glm::vec4(rgb, out_a);
}

std::vector<std::uint8_t> Image::encode_png() const {
    std::vector<std::uint8_t> raw(pixels_.size() * 4);
    for (size_t i = 0; i < pixels_.size(); ++i) {
        for (int c = 0; c < 4; ++c) {
            float v = std::clamp(pixels_[i][c], 0.0f, 1.0f);
            raw[i * 4 + c] = static_cast<std::uint8_t>(std::lround(v * 255.0f));
        }
    }
    return assetgen::encode_png(width_, height_, 4, raw);
}

std::vector<std::uint8_t> encode_png(int width, int height, int channels,
                                     const std::vector<std::uint8_t>& raw, bool unfiltered) {
    std::vector<std::uint8_t> png;
    auto sink = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(context);
        auto* bytes = static_cast<std::uint8_t*>(data);
        out->insert(out->end(), bytes, bytes + size);
    };
    // This is a global of stb: 0 forces unfiltered rows, and -1, restored afterwards, lets stb
    // choose per row.
    stbi_write_force_png_filter = unfiltered ? 0 : -1;
    stbi_write_png_to_func(sink, &png, width, height, channels, raw.data(), width * channels);
    stbi_write_force_png_filter = -1;
    return deflate_png_again(png);
}

}  // namespace assetgen
