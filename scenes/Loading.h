#pragma once

namespace engine {
class Scene;
}

namespace scenes {

// The three loading scenes: the game's first scene, "StartLoadingScreen" on the way to the
// menu, and "LoadingScreen" between the menu and the runs (with the interstitial count).
void BuildFirstScene(engine::Scene& scene);
void BuildStartLoadingScreen(engine::Scene& scene);
void BuildLoadingScreen(engine::Scene& scene);

}  // namespace scenes
