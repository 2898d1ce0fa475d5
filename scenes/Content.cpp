#include "scenes/Content.h"

#include "engine/assets/Assets.h"

namespace scenes {

nlohmann::json LoadContent(const engine::Assets& assets, std::string_view name) {
    const engine::AssetSource& source = assets.Source();
    const std::string file = "content/" + std::string(name) + ".json";
    if (!source.Has(file)) {
        throw engine::AssetError("content file " + source.Where(file) + " is missing");
    }
    const std::vector<uint8_t> bytes = source.Read(file);
    try {
        return nlohmann::json::parse(bytes.begin(), bytes.end());
    } catch (const nlohmann::json::parse_error& e) {
        throw engine::AssetError("content file " + source.Where(file) +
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
