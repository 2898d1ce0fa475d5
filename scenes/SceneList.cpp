#include "scenes/SceneList.h"

#include "engine/core/SceneRegistry.h"
#include "scenes/Loading.h"
#include "scenes/Menu.h"
#include "scenes/Proving.h"
#include "scenes/Showcase.h"
#include "scenes/run/RunScene.h"

namespace scenes {

void RegisterScenes(engine::SceneRegistry& registry, SceneOptions options) {
    // The first scene's name is the game's own; the developer panel relies on
    // "StartLoadingScreen" standing second.
    registry.Add("Start", BuildFirstScene);
    registry.Add("StartLoadingScreen", BuildStartLoadingScreen);
    registry.Add("Menu", [options](engine::Scene& s) { BuildMenu(s, options.developerPanel); });
    registry.Add("LoadingScreen", BuildLoadingScreen);
    RegisterRunScenes(registry);
    registry.Add("Proving", BuildProving);
    registry.Add("Showcase", BuildShowcase);
}

}  // namespace scenes
