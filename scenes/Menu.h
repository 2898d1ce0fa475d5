#pragma once

namespace engine {
class Scene;
}

namespace scenes {

// The "Menu" scene: the main menu and the hangar, built from content/aircraft.json,
// content/menu.json, content/map_styles.json and content/outside.json and the generated
// assets. The developer panel is offered when the content or the caller asks for it.
void BuildMenu(engine::Scene& scene, bool developerPanel = false);

}  // namespace scenes
