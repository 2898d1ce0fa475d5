#pragma once

#include <array>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>

namespace scenes {

// content/map_styles.json: each map style's sky and ambient light, the water's tint on the one
// style that is water, and the sky's tint at each time of day.
struct MapStyles {
    struct Style {
        glm::vec3 sky;
        glm::vec3 ambient;
    };
    std::vector<Style> styles;
    int waterStyle = -1;
    glm::vec4 waterColour{1.0f};
    std::array<glm::vec3, 3> daytimeSkyTint;
};

// Throws engine::AssetError naming the style and key that is missing or out of range.
MapStyles ParseMapStyles(const nlohmann::json& content);

}  // namespace scenes
