#pragma once

#include "game/state/Keys.h"

namespace engine {
class Assets;
class Scene;
class SceneRegistry;
}  // namespace engine

namespace scenes {

// A run scene for each mode (game/state/Modes.h): "Race_Unlimited", "Race_Distance",
// "Race_Timer", "Race_TestAircraft".
void RegisterRunScenes(engine::SceneRegistry& registry);
void BuildRunScene(engine::Scene& scene, game::GameMode mode);

}  // namespace scenes
