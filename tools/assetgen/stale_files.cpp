/*
 * Prunes a build output folder by comparing the names this run wrote with the names an earlier
 * manifest listed. The earlier list must be read before a new manifest.json takes the old one's
 * place. Names are compared as text relative to the root with forward slashes, so both sets have
 * to use that form.
 */
#include "stale_files.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

namespace assetgen {

namespace fs = std::filesystem;

std::set<std::string> listed_in_manifest(const fs::path& root) {
    std::ifstream file(root / "manifest.json", std::ios::binary);
    // With exceptions off, a missing or malformed file parses to a discarded value, which is not
    // an object, so the check below returns the empty set.
    nlohmann::json manifest = nlohmann::json::parse(file, nullptr, false);
    std::set<std::string> listed;
    if (!manifest.is_object() || !manifest.contains("files") || !manifest["files"].is_object())
        return listed;
    for (const auto& [path, entry] : manifest["files"].items())
        listed.insert(path);
    return listed;
}

void remove_stale_files(const fs::path& root, const std::set<std::string>& written,
                        const std::set<std::string>& listed_before) {
    std::set<fs::path> folders;
    // The fonts were copied in as they were before the generator baked their atlas, and the
    // effects were WAV before they were Ogg.
    std::set<fs::path> extensions = {".ttf", ".wav"};
    for (const auto& path : written) {
        folders.insert(fs::path(path).parent_path());
        extensions.insert(fs::path(path).extension());
    }
    // Collected first: removing while iterating would invalidate the iterator.
    std::vector<fs::path> stale;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        // is_regular_file looks through a link to its target, so links need their own test.
        if (!e.is_regular_file() || e.is_symlink()) continue;
        const fs::path relative = e.path().lexically_relative(root);
        const std::string name = relative.generic_string();
        if (written.count(name) || name == "manifest.json") continue;
        const bool ours =
            folders.count(relative.parent_path()) && extensions.count(relative.extension());
        if (ours || listed_before.count(name)) stale.push_back(relative);
    }
    for (const auto& path : stale) {
        fs::remove(root / path);
        // Climbs from the removed file's folder while each is empty: a/b/c.png tries a/b, then a.
        // The relative path then runs out, so the root itself stays.
        for (fs::path folder = path.parent_path(); !folder.empty() && fs::is_empty(root / folder);
             folder = folder.parent_path())
            fs::remove(root / folder);
    }
}

}  // namespace assetgen
