#pragma once

namespace engine {
class SceneRegistry;
}

namespace scenes {

// Every scene of the game, in build order.
void RegisterScenes(engine::SceneRegistry& registry);

}  // namespace scenes
