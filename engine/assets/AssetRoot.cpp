#include "engine/assets/AssetRoot.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/assets/AssetError.h"

namespace engine {

std::filesystem::path FindAssetRoot(const std::filesystem::path& executable) {
    std::vector<std::filesystem::path> places;
    if (const char* chosen = std::getenv("AERODASH_ASSETS"); chosen && *chosen) {
        // A folder chosen by hand is never silently swapped for another one.
        places.emplace_back(chosen);
    } else {
        // Resolved, so a link to the program still finds the assets beside the real one.
        std::error_code error;
        std::filesystem::path program = std::filesystem::weakly_canonical(executable, error);
        if (error) program = std::filesystem::absolute(executable);
        places.push_back(program.parent_path().parent_path() / "assets");
        places.emplace_back(AERODASH_DEFAULT_ASSET_DIR);
    }
    std::string tried;
    for (const auto& place : places) {
        if (std::filesystem::is_regular_file(place / "manifest.json")) return place;
        tried += (tried.empty() ? "" : ", ") + place.string();
    }
    throw AssetError("no asset folder with a manifest.json; looked in " + tried);
}

}  // namespace engine
