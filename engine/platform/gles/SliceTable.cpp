/*
 * Reads the manifest into a map from texture path to border, which Of then searches. A missing or
 * unparsable manifest and a malformed slice throw, while a manifest that simply lists no slices
 * gives an empty table.
 */
#include "engine/platform/gles/SliceTable.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetSource.h"

namespace engine {

SliceTable SliceTable::Load(const AssetSource& source) {
    constexpr std::string_view kManifest = "manifest.json";
    const std::string where = source.Where(kManifest);
    if (!source.Has(kManifest)) {
        throw std::runtime_error("asset manifest " + where + " cannot be read");
    }
    return Parse(source.Read(kManifest), where);
}

SliceTable SliceTable::Parse(std::span<const uint8_t> bytes, const std::string& file) {
    nlohmann::json manifest;
    try {
        manifest = nlohmann::json::parse(bytes.begin(), bytes.end());
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error("asset manifest " + file + " is not JSON: " + e.what());
    }
    SliceTable table;
    const auto files = manifest.find("files");
    // Valid JSON without a "files" object is accepted, and every texture then has no border.
    if (files == manifest.end() || !files->is_object()) return table;
    constexpr std::string_view kPng = ".png";
    for (const auto& [path, entry] : files->items()) {
        if (!entry.is_object() || !entry.contains("slice")) continue;
        const nlohmann::json& slice = entry["slice"];
        // The array and its size are tested before any element is indexed, and the loop stops at
        // the first bad one. So [4, 4, 4] fails on size, and [4, 4, -1, 4] at its third number.
        bool valid = slice.is_array() && slice.size() == 4 && path.ends_with(kPng);
        for (size_t i = 0; valid && i < 4; ++i)
            valid = slice[i].is_number() && slice[i].get<double>() >= 0.0;
        if (!valid) {
            throw std::runtime_error("asset manifest " + file + ": \"" + path +
                                     "\" needs \"slice\" as four pixel sizes of 0 or more "
                                     "on a .png, not " +
                                     slice.dump());
        }
        SliceBorder border{{slice[0].get<float>(), slice[1].get<float>(), slice[2].get<float>(),
                            slice[3].get<float>()}};
        // Textures are asked for without their extension, so the key drops it. The ending was
        // checked above, which keeps the subtraction from wrapping.
        table.m_borders.emplace(path.substr(0, path.size() - kPng.size()), border);
    }
    return table;
}

SliceBorder SliceTable::Of(std::string_view texturePath) const {
    // The map's transparent comparison takes the view directly, without building a string.
    auto it = m_borders.find(texturePath);
    return it == m_borders.end() ? SliceBorder{} : it->second;
}

}  // namespace engine
