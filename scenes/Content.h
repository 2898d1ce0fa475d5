#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Assets;
}

namespace scenes {

// A content file, content/<name>.json beside the generated assets. A missing or broken file
// throws engine::AssetError naming it and, for bad JSON, the line and column.
nlohmann::json LoadContent(const engine::Assets& assets, std::string_view name);

// The value under key, or an AssetError naming the place (`where`) and the key when the place
// is not an object or the key is missing.
const nlohmann::json& Require(const nlohmann::json& object, std::string_view key,
                              std::string_view where);

// The list of strings under key, or an AssetError naming the place and the first item that
// is not a string.
std::vector<std::string> Strings(const nlohmann::json& object, std::string_view key,
                                 std::string_view where);

// The name of something whose assets are found by it ("Planes/InGame/Plane_" + name): letters,
// digits and _ only, so that no path built from it can leave the asset folder. Throws an
// AssetError naming the place otherwise.
std::string AssetName(const nlohmann::json& object, std::string_view key, std::string_view where);

}  // namespace scenes
