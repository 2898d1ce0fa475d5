#include "scenes/SceneList.h"

#include "engine/core/SceneRegistry.h"
#include "scenes/Proving.h"
#include "scenes/run/RunScene.h"

namespace scenes {

void RegisterScenes(engine::SceneRegistry& registry) {
    registry.Add("Proving", BuildProving);
    RegisterRunScenes(registry);
}

}  // namespace scenes
