#pragma once

#include <filesystem>

namespace engine {

// The folder of the game's generated assets: the one named by the environment variable
// AERODASH_ASSETS when that is set (and then only it), else <prefix>/share/aerodash for a
// program installed as <prefix>/bin/aerodash, else <program's folder>/../assets, where a
// build puts them. A folder counts when it holds manifest.json; throws AssetError listing
// the folders tried when none does. Only places relative to the program are tried, so an
// installed game never reads the tree it was built in.
std::filesystem::path FindAssetRoot(const std::filesystem::path& executable);

}  // namespace engine
