#include "scenes/Content.h"

#include <fstream>

#include "engine/assets/Assets.h"

namespace scenes {

nlohmann::json LoadContent(const engine::Assets& assets, std::string_view name) {
    std::filesystem::path path = assets.Root() / "content" / (std::string(name) + ".json");
    std::ifstream in(path);
    if (!in) throw engine::AssetError("content file " + path.string() + " is missing");
    try {
        return nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        throw engine::AssetError("content file " + path.string() +
                                 " is not valid JSON: " + e.what());
    }
}

const nlohmann::json& Require(const nlohmann::json& object, std::string_view key,
                              std::string_view where) {
    auto it = object.find(key);
    if (it == object.end()) {
        throw engine::AssetError(std::string(where) + ": \"" + std::string(key) + "\" is missing");
    }
    return *it;
}

}  // namespace scenes
