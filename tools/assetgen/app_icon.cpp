#include "app_icon.h"

#include <fmt/format.h>

#include "draw.h"

namespace assetgen {

namespace {

constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 192, 256, 512};

// A swept-wing aircraft seen from above, nose up, on a rounded square of evening sky.
// Drawn in a 64-unit square scaled to the icon's size.
Image app_icon(int size) {
    Image img(size, size, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
    const float s = static_cast<float>(size) / 64.0f;
    auto at = [s](float x, float y) { return glm::vec2(x * s, y * s); };
    fill(img, rounded_rect(at(1, 1), at(63, 63), 12 * s), [size](glm::vec2 p) {
        float t = glm::clamp(p.y / static_cast<float>(size), 0.0f, 1.0f);
        return glm::mix(glm::vec4(0.16f, 0.42f, 0.86f, 1.0f), glm::vec4(0.98f, 0.62f, 0.30f, 1.0f),
                        t);
    });
    Sdf body = segment(at(32, 10), at(32, 52), 3.6f * s);
    Sdf wings = polygon({at(32, 22), at(58, 38), at(58, 42), at(32, 35), at(6, 42), at(6, 38)});
    Sdf tail = polygon({at(32, 44), at(43, 53), at(43, 56), at(32, 52), at(21, 56), at(21, 53)});
    fill(img, unite(body, unite(wings, tail)), glm::vec4(1.0f, 1.0f, 1.0f, 1.0f));
    fill(img, circle(at(32, 19), 2.0f * s), glm::vec4(0.12f, 0.22f, 0.45f, 1.0f));
    return img;
}

}  // namespace

void write_app_icon(Output& out) {
    for (int size : kSizes) {
        out.write_png(fmt::format("icons/hicolor/{0}x{0}/apps/aerodash.png", size), app_icon(size),
                      {{"kind", "icon"}, {"size", size}});
    }
}

}  // namespace assetgen
