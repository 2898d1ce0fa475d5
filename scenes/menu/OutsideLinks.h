#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace scenes::menu {

struct MenuBuild;

// Where the outside links lead and whether the developer panel is offered
// (content/outside.json).
struct OutsideContent {
    std::string appDetailsAddress;  // the store's app-details page, without its query
    std::string instagramAddress;
    bool developerPanel = false;
};

// Throws engine::AssetError naming the entry and what is wrong: an address must be a plain
// https address, and the store's must be its app-details page without a query.
OutsideContent ParseOutsideContent(const nlohmann::json& outside);

// The rate and follow controls on the main menu, and the developer panel when offered.
void BuildOutsideLinks(MenuBuild& b, const OutsideContent& outside);

}  // namespace scenes::menu
