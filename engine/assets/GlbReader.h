#pragma once

#include <filesystem>
#include <string>

#include "engine/assets/Assets.h"

namespace engine {

// Reads a binary glTF file into a model, its coordinates kept as written (the game's
// axes). Throws AssetError naming the asset path, the file and what is wrong with it.
Model ReadGlb(const std::filesystem::path& file, const std::string& path);

}  // namespace engine
