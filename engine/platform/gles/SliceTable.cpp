#include "engine/platform/gles/SliceTable.h"

#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace engine {

SliceTable SliceTable::Load(const std::filesystem::path& assetRoot) {
    const std::filesystem::path file = assetRoot / "manifest.json";
    std::ifstream in(file);
    if (!in) throw std::runtime_error("asset manifest " + file.string() + " cannot be read");
    nlohmann::json manifest;
    try {
        in >> manifest;
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error("asset manifest " + file.string() + " is not JSON: " + e.what());
    }
    SliceTable table;
    const auto files = manifest.find("files");
    if (files == manifest.end() || !files->is_object()) return table;
    constexpr std::string_view kPng = ".png";
    for (const auto& [path, entry] : files->items()) {
        if (!entry.is_object() || !entry.contains("slice")) continue;
        const nlohmann::json& slice = entry["slice"];
        bool valid = slice.is_array() && slice.size() == 4 && path.ends_with(kPng);
        for (size_t i = 0; valid && i < 4; ++i)
            valid = slice[i].is_number() && slice[i].get<double>() >= 0.0;
        if (!valid) {
            throw std::runtime_error("asset manifest " + file.string() + ": \"" + path +
                                     "\" needs \"slice\" as four pixel sizes of 0 or more "
                                     "on a .png, not " +
                                     slice.dump());
        }
        SliceBorder border{{slice[0].get<float>(), slice[1].get<float>(), slice[2].get<float>(),
                            slice[3].get<float>()}};
        table.m_borders.emplace(path.substr(0, path.size() - kPng.size()), border);
    }
    return table;
}

SliceBorder SliceTable::Of(std::string_view texturePath) const {
    auto it = m_borders.find(texturePath);
    return it == m_borders.end() ? SliceBorder{} : it->second;
}

}  // namespace engine
