#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace screens {

// A rectangle in screen pixels, y up from the bottom edge.
struct Box {
    double left = 0, bottom = 0, right = 0, top = 0;
};

// What a player would call wrong in a --dump of the game's interface, one line each:
// - a visible element outside the area the interface may use (the screen inside its safe
//   area), or outside the screen for a cover that reaches the screen's edges;
// - a text whose letters leave its rect;
// - two visible elements that partly overlap: neither holds the other (a card under its texts,
//   a veil over a screen) and neither is the other's part (a button and its label);
// - two visible controls that overlap at all;
// - a model that a screen shows off (a mesh whose path contains one of `shownModels`) under a
//   visible control or text.
// Elements wholly under a later picture (behind a veil) are not compared with what is drawn
// over them, unless both are controls.
std::vector<std::string> LayoutFaults(const nlohmann::json& dump, const Box& area,
                                      const std::vector<std::string>& shownModels);

}  // namespace screens
