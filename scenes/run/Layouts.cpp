/*
 * Turns the parsed JSON of the layouts into a TrackContent, or throws an AssetError that says
 * where the data is wrong. ParseTrackContent walks the layouts and hands their items to ParseItem,
 * which reads numbers and names through the small checking helpers. A `where` text is passed down
 * and grows on the way, so that an error can name both layout and item. Nothing is returned until
 * the whole document has passed, so a caller doesn't see half a track.
 */
#include "scenes/run/Layouts.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "engine/assets/AssetError.h"
#include "game/state/Pickups.h"

namespace scenes {

namespace {

constexpr std::array<std::string_view, 3> kPools{"Bloc", "HardBloc", "StarterBloc"};

// The check for finite values catches numbers that are valid JSON but too large for a float: 1e39
// is read as a double and turns infinite when narrowed.
float Number(const nlohmann::json& item, std::string_view key, const std::string& where) {
    const nlohmann::json& value = Require(item, key, where);
    if (!value.is_number()) {
        throw engine::AssetError(where + ": \"" + std::string(key) + "\" must be a number");
    }
    float number = value.get<float>();
    if (!std::isfinite(number)) {
        throw engine::AssetError(where + ": \"" + std::string(key) + "\" must be finite");
    }
    return number;
}

float Positive(const nlohmann::json& item, std::string_view key, const std::string& where) {
    float number = Number(item, key, where);
    if (number <= 0.0f) {
        throw engine::AssetError(where + ": \"" + std::string(key) + "\" must be above 0");
    }
    return number;
}

// Returns the name once it is found in `allowed`. The error prints the raw value with dump(), so a
// number or list put in place of a name shows up as it was written.
template <size_t N>
std::string OneOf(const nlohmann::json& object, std::string_view key,
                  const std::array<std::string_view, N>& allowed, const std::string& where) {
    const nlohmann::json& value = Require(object, key, where);
    std::string text = value.is_string() ? value.get<std::string>() : "";
    if (std::find(allowed.begin(), allowed.end(), text) == allowed.end()) {
        throw engine::AssetError(where + ": \"" + std::string(key) + "\" is " + value.dump() +
                                 ", not one of the known names");
    }
    return text;
}

LayoutItem ParseItem(const nlohmann::json& item, const std::string& where) {
    LayoutItem parsed;
    const nlohmann::json& type = Require(item, "type", where);
    std::string kind = type.is_string() ? type.get<std::string>() : "";
    // The position is read before the kind is checked, so all items need x and z. The base height
    // stays 0, as items stand on the ground.
    parsed.position = {Number(item, "x", where), 0.0f, Number(item, "z", where)};
    if (kind == "wall" || kind == "box") {
        parsed.type = kind == "wall" ? LayoutItem::Type::Wall : LayoutItem::Type::Box;
        parsed.size = {Positive(item, "width", where), Positive(item, "height", where),
                       Positive(item, "depth", where)};
    } else if (kind == "pillar") {
        parsed.type = LayoutItem::Type::Pillar;
        // Size holds full extents, so a radius of 2 is stored as 4 by height by 4. AddItem uses it
        // directly as the object's scale.
        float diameter = 2.0f * Positive(item, "radius", where);
        parsed.size = {diameter, Positive(item, "height", where), diameter};
    } else if (kind == "pickup") {
        parsed.type = LayoutItem::Type::Pickup;
        parsed.tag = OneOf(item, "tag", game::kPickupTags, where);
    } else {
        throw engine::AssetError(where + ": unknown item type " + type.dump());
    }
    return parsed;
}

}  // namespace

TrackContent ParseTrackContent(const nlohmann::json& document) {
    TrackContent content;
    content.corridorHalfWidth = Positive(document, "corridorHalfWidth", "layouts");
    const nlohmann::json& layouts = Require(document, "layouts", "layouts");
    if (!layouts.is_array()) throw engine::AssetError("layouts: \"layouts\" must be a list");
    for (size_t i = 0; i < layouts.size(); ++i) {
        const nlohmann::json& entry = layouts[i];
        std::string where = "layout " + std::to_string(i);
        Layout layout;
        const nlohmann::json& name = Require(entry, "name", where);
        // A name that isn't a string falls back to the position in the list, such as "layout 3",
        // so later errors can still point at the entry.
        layout.name = name.is_string() ? name.get<std::string>() : where;
        where = "layout \"" + layout.name + "\"";
        layout.pool = OneOf(entry, "pool", kPools, where);
        const nlohmann::json& items = Require(entry, "items", where);
        if (!items.is_array()) throw engine::AssetError(where + ": \"items\" must be a list");
        for (size_t k = 0; k < items.size(); ++k) {
            layout.items.push_back(ParseItem(items[k], where + ", item " + std::to_string(k)));
        }
        content.layouts.push_back(std::move(layout));
    }
    return content;
}

}  // namespace scenes
