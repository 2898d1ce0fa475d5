#pragma once

#include <cstdint>
#include <glm/glm.hpp>

namespace assetgen {

// Value noise in 0..1 over the unit square that repeats with period 1 in both
// directions, so textures built from it tile without seams. `cells` lattice cells
// span the square; fbm adds octaves of doubling cell counts.
float tile_noise(glm::vec2 uv, int cells, std::uint32_t seed);
float tile_fbm(glm::vec2 uv, int cells, int octaves, std::uint32_t seed);

}  // namespace assetgen
