#include "scenes/SceneList.h"

#include "engine/core/SceneRegistry.h"
#include "scenes/Proving.h"

namespace scenes {

void RegisterScenes(engine::SceneRegistry& registry) {
    registry.Add("Proving", BuildProving);
}

}  // namespace scenes
