#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "scenes/Content.h"

namespace scenes {

// One piece of an obstacle layout, placed relative to the block's origin.
struct LayoutItem {
    enum class Type { Wall, Box, Pillar, Pickup };
    Type type = Type::Wall;
    glm::vec3 position{0.0f};  // x across the track, y the base height, z along it
    glm::vec3 size{1.0f};      // walls and boxes: width, height, depth; pillars: 2r, height, 2r
    std::string tag;           // pickups: "BonusScore", "BonusTime", ...
};

struct Layout {
    std::string name;
    std::string pool;  // "Bloc", "HardBloc" or "StarterBloc"
    std::vector<LayoutItem> items;
};

struct TrackContent {
    float corridorHalfWidth = 16.0f;
    std::vector<Layout> layouts;
};

// Reads content/layouts.json; throws engine::AssetError naming the layout and item at fault.
TrackContent ParseTrackContent(const nlohmann::json& document);

}  // namespace scenes
