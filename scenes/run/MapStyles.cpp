/*
 * Checks and converts the map styles' JSON into a MapStyles, throwing an AssetError at the first
 * bad value. ParseMapStyles reads the styles in list order, notes which one has a water colour,
 * then reads the sky tints. Colours go through Components, which fixes both their count and their
 * range. The order of the styles matters to callers, since a style is known by its index.
 */
#include "scenes/run/MapStyles.h"

#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "scenes/Content.h"

namespace scenes {

namespace {

constexpr const char* kFile = "map_styles.json";

// N colour components in 0..1.
template <int N>
glm::vec<N, float> Components(const nlohmann::json& value, const std::string& where) {
    glm::vec<N, float> colour;
    // The exact size is checked before any indexing, so a colour with an extra alpha is refused as
    // well as one that is too short.
    if (!value.is_array() || value.size() != N) {
        throw engine::AssetError(fmt::format("{}: expected {} numbers", where, N));
    }
    for (int i = 0; i < N; ++i) {
        const nlohmann::json& c = value[static_cast<size_t>(i)];
        if (!c.is_number() || c.get<float>() < 0.0f || c.get<float>() > 1.0f)
            throw engine::AssetError(where + ": colour components lie in 0 to 1");
        colour[i] = c.get<float>();
    }
    return colour;
}

}  // namespace

MapStyles ParseMapStyles(const nlohmann::json& content) {
    MapStyles parsed;
    const nlohmann::json& styles = Require(content, "styles", kFile);
    if (!styles.is_array() || styles.empty())
        throw engine::AssetError(std::string(kFile) + ": \"styles\" lists no map style");
    for (size_t i = 0; i < styles.size(); ++i) {
        const std::string where = fmt::format("{} style {}", kFile, i);
        parsed.styles.push_back(
            {Components<3>(Require(styles[i], "sky", where), where + " sky"),
             Components<3>(Require(styles[i], "ambient", where), where + " ambient")});
        if (!styles[i].contains("waterColour")) continue;
        // The index starts at -1, meaning no water, so 0 is a valid water style. With a
        // waterColour on styles 1 and 3, the first sets it to 1 and the second throws, naming
        // both.
        if (parsed.waterStyle >= 0) {
            throw engine::AssetError(fmt::format("{}: styles {} and {} both have a waterColour",
                                                 kFile, parsed.waterStyle, i));
        }
        parsed.waterStyle = static_cast<int>(i);
        parsed.waterColour = Components<4>(styles[i]["waterColour"], where + " waterColour");
    }
    const nlohmann::json& tints = Require(content, "daytimeSkyTint", kFile);
    // The count comes from the array in MapStyles, so the loop below can't write past its end.
    if (!tints.is_array() || tints.size() != parsed.daytimeSkyTint.size()) {
        throw engine::AssetError(std::string(kFile) +
                                 ": \"daytimeSkyTint\" needs one tint per time of day (3)");
    }
    for (size_t h = 0; h < tints.size(); ++h)
        parsed.daytimeSkyTint[h] =
            Components<3>(tints[h], fmt::format("{} daytimeSkyTint {}", kFile, h));
    return parsed;
}

}  // namespace scenes
