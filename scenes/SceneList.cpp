#include "scenes/SceneList.h"

#include "engine/core/SceneRegistry.h"
#include "scenes/Menu.h"
#include "scenes/Proving.h"
#include "scenes/run/RunScene.h"

namespace scenes {

void RegisterScenes(engine::SceneRegistry& registry) {
    registry.Add("Proving", BuildProving);
    registry.Add("Menu", BuildMenu);
    RegisterRunScenes(registry);
}

}  // namespace scenes
