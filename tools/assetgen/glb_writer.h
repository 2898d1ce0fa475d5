#pragma once

#include <cstdint>
#include <vector>

#include "model.h"

namespace assetgen {

// Encodes the model as a binary glTF 2.0 file: one buffer, positions, normals,
// texture coordinates and indices per primitive, coordinates written as they are.
std::vector<std::uint8_t> encode_glb(const Model& model);

}  // namespace assetgen
