#include "scenes/SceneList.h"

#include "engine/core/SceneRegistry.h"
#include "scenes/Loading.h"
#include "scenes/Menu.h"
#include "scenes/Proving.h"
#include "scenes/Showcase.h"
#include "scenes/run/RunScene.h"
#include "scenes/ui/StoreNotice.h"

namespace scenes {

void RegisterScenes(engine::SceneRegistry& registry, SceneOptions options) {
    // The first scene's name is the game's own; the developer panel relies on
    // "StartLoadingScreen" standing second.
    engine::SceneRegistry scenes;
    scenes.Add("Start", BuildFirstScene);
    scenes.Add("StartLoadingScreen", BuildStartLoadingScreen);
    scenes.Add("Menu", [options](engine::Scene& s) { BuildMenu(s, options.developerPanel); });
    scenes.Add("LoadingScreen", BuildLoadingScreen);
    RegisterRunScenes(scenes);
    scenes.Add("Proving", BuildProving);
    scenes.Add("Showcase", BuildShowcase);
    // Every scene tells the player when progress is not being saved.
    for (int i = 0; i < scenes.Count(); ++i) {
        registry.Add(scenes.NameAt(i), [build = scenes.BuilderAt(i)](engine::Scene& s) {
            build(s);
            AddStoreNotice(s);
        });
    }
}

}  // namespace scenes
