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
        const std::filesystem::path above = program.parent_path().parent_path();
        places.push_back(above / "share" / "aerodash");
        places.push_back(above / "assets");
    }
    std::string tried;
    for (const auto& place : places) {
        if (std::filesystem::is_regular_file(place / "manifest.json")) return place;
        tried += (tried.empty() ? "" : ", ") + place.string();
    }
    throw AssetError("no asset folder with a manifest.json; looked in " + tried);
}

}  // namespace engine
