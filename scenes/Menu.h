#pragma once

namespace engine {
class Scene;
}

namespace scenes {

// The "Menu" scene: the main menu and the hangar, built from content/aircraft.json,
// content/menu.json and content/map_styles.json and the generated assets.
void BuildMenu(engine::Scene& scene);

}  // namespace scenes
