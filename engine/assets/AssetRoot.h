#pragma once

#include <filesystem>

namespace engine {

// The folder of the game's generated assets: the one named by the environment variable
// AERODASH_ASSETS when that is set (and then only it), else <program's folder>/../assets,
// else the build's own asset folder. A folder counts when it holds manifest.json; throws
// AssetError listing the folders tried when none does.
std::filesystem::path FindAssetRoot(const std::filesystem::path& executable);

}  // namespace engine
