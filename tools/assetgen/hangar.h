#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

struct HangarEntry {
    std::string name;        // object name and file name of the aircraft
    std::string silhouette;  // which design its model takes
};

inline constexpr size_t kHangarSize = 11;

// Reads the aircraft list ({"aircraft": [{"name", "silhouette"}, ...]}) in hangar
// order; throws with the file and the offending entry named when it is malformed.
std::vector<HangarEntry> read_hangar(const std::filesystem::path& path);

}  // namespace assetgen
