#pragma once

#include <map>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>

namespace scenes::menu {

// One aircraft of the hangar, as content/aircraft.json lists it.
struct AircraftContent {
    std::string name;   // object name of its model, used in saved keys and asset paths
    std::string title;  // what the screens call it
    int coins = 0;
    int bucks = 0;
    int level = 1;  // pilot level needed to buy it
    std::string bonus;
};

// Where the menu's camera stands per screen and the colour behind each screen
// (content/menu.json).
struct MenuViews {
    glm::vec3 rotation{0.0f};
    float fieldOfView = 60.0f;
    glm::vec3 main{0.0f}, hangar{0.0f}, painter{0.0f}, playGame{0.0f}, hide{0.0f};
    std::map<std::string, glm::vec4, std::less<>> background;  // by screen
};

struct MenuContent {
    std::vector<AircraftContent> aircraft;
    glm::vec3 turningSpeed{0.0f};  // the stand, degrees per second about its own axes
    MenuViews views;
    std::vector<std::string> mapNames;  // in map style order
};

// The screens that take a background colour of their own; "Custom" serves both of the
// hangar's customising screens.
inline const std::vector<std::string>& BackgroundNames() {
    static const std::vector<std::string> names{"MainMenu",
                                                "HangarMenu",
                                                "Custom",
                                                "Scores",
                                                "PlayGame",
                                                "PlayGameDistance",
                                                "PlayGameChrono",
                                                "Shop",
                                                "ShopRewardVideo",
                                                "Radio",
                                                "Controls",
                                                "SelectDifficulty",
                                                "SelectEnvironment",
                                                "SelectDaytime"};
    return names;
}

// Reads the three content documents; throws engine::AssetError naming the file, the entry
// and what is wrong.
MenuContent ParseMenuContent(const nlohmann::json& aircraft, const nlohmann::json& menu,
                             const nlohmann::json& mapStyles);

}  // namespace scenes::menu
