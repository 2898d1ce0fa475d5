#pragma once

namespace engine {
class SceneRegistry;
}

namespace scenes {

// What the command line changes in the scenes.
struct SceneOptions {
    bool developerPanel = false;  // offer the developer panel even where the content does not
};

// Every scene of the game, in build order.
void RegisterScenes(engine::SceneRegistry& registry, SceneOptions options = {});

}  // namespace scenes
