/*
 * Builds repeatable value noise from an integer hash. A point is scaled to lattice cells, the
 * hashes of the four corners around it are blended, and octaves of that are averaged. No state is
 * kept, so equal arguments give equal results.
 */
#include "noise.h"

#include <cmath>

namespace assetgen {

namespace {

float lattice(int x, int y, int cells, std::uint32_t seed) {
    auto wrap = [cells](int v) {
        // The second modulo brings negative indices into range: with 8 cells, -1 becomes 7 and 8
        // becomes 0, so opposite edges share their corner values.
        return static_cast<std::uint32_t>(((v % cells) + cells) % cells);
    };
    std::uint32_t h = wrap(x) * 0x8DA6B343u ^ wrap(y) * 0xD8163841u ^ seed * 0xCB1AB31Fu;
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
}

float smooth(float t) {
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

float tile_noise(glm::vec2 uv, int cells, std::uint32_t seed) {
    glm::vec2 p = uv * static_cast<float>(cells);
    int x0 = static_cast<int>(std::floor(p.x));
    int y0 = static_cast<int>(std::floor(p.y));
    float fx = smooth(p.x - static_cast<float>(x0));
    float fy = smooth(p.y - static_cast<float>(y0));
    float a = lattice(x0, y0, cells, seed), b = lattice(x0 + 1, y0, cells, seed);
    float c = lattice(x0, y0 + 1, cells, seed), d = lattice(x0 + 1, y0 + 1, cells, seed);
    return (a + (b - a) * fx) * (1.0f - fy) + (c + (d - c) * fx) * fy;
}

float tile_fbm(glm::vec2 uv, int cells, int octaves, std::uint32_t seed) {
    float sum = 0.0f, weight = 0.5f, total = 0.0f;
    for (int i = 0; i < octaves; ++i) {
        sum += weight * tile_noise(uv, cells << i, seed + static_cast<std::uint32_t>(i) * 101u);
        total += weight;
        weight *= 0.5f;
    }
    // Dividing by the weights used keeps the result in 0..1: three octaves add up to 0.875. At
    // least one octave is required.
    return sum / total;
}

}  // namespace assetgen
