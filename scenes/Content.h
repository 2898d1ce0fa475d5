#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

namespace engine {
class Assets;
}

namespace scenes {

// A content file, content/<name>.json beside the generated assets. A missing or broken file
// throws engine::AssetError naming it and what is wrong.
nlohmann::json LoadContent(const engine::Assets& assets, std::string_view name);

// The value under key, or an AssetError naming the file and the key when it is missing or of
// the wrong kind.
const nlohmann::json& Require(const nlohmann::json& object, std::string_view key,
                              std::string_view where);

}  // namespace scenes
