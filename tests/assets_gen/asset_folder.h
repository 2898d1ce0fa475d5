#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace assets_test {

// The folder the build generated, and its manifest.
std::filesystem::path asset_dir();
const nlohmann::json& manifest();
// Manifest paths of every file of one kind, in manifest order.
std::vector<std::string> files_of_kind(const std::string& kind);
// The hangar, as content/aircraft.json lists it.
const nlohmann::json& aircraft_list();

}  // namespace assets_test
