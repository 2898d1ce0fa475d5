#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "engine/assets/Assets.h"

namespace engine {

// Decodes the bytes of a binary glTF file into the model of asset path, its coordinates
// kept as written (the game's axes). Throws AssetError naming the asset path, the file
// (where) and what is wrong with it. The file is read alone: it may not send the reader to
// other files, and its images are not decoded (the game's textures are PNG assets).
Model ReadGlb(std::span<const uint8_t> bytes, const std::string& path, const std::string& where);

}  // namespace engine
