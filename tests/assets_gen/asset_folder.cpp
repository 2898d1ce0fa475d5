/*
 * Reads the generated manifest and the aircraft list, each parsed on first use and kept for the
 * life of the process, so callers share one document by reference. A read that throws caches
 * nothing, and the next call tries again.
 */
#include "asset_folder.h"

#include <fstream>
#include <stdexcept>

namespace assets_test {

namespace {

nlohmann::json read_json(const std::filesystem::path& path) {
    std::ifstream file(path);
    if (!file) throw std::runtime_error("cannot open " + path.string());
    return nlohmann::json::parse(file);
}

}  // namespace

std::filesystem::path asset_dir() {
    return AERODASH_ASSET_DIR;
}

const nlohmann::json& manifest() {
    static const nlohmann::json doc = read_json(asset_dir() / "manifest.json");
    return doc;
}

std::vector<std::string> files_of_kind(const std::string& kind) {
    std::vector<std::string> paths;
    for (const auto& [path, entry] : manifest().at("files").items()) {
        // A manifest entry without a "kind" throws here instead of being passed over.
        if (entry.at("kind") == kind) paths.push_back(path);
    }
    return paths;
}

const nlohmann::json& aircraft_list() {
    static const nlohmann::json doc = read_json(AERODASH_AIRCRAFT_LIST).at("aircraft");
    return doc;
}

}  // namespace assets_test
