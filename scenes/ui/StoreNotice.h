#pragma once

namespace engine {
class Scene;
}

namespace scenes {

// A band across the top of the screen, over everything else the scene shows, that tells the
// player about the settings store while it has something to tell.
void AddStoreNotice(engine::Scene& scene);

}  // namespace scenes
