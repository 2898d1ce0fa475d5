/*
 * Walks the scene's active cameras once, stopping at the first enabled main one and otherwise
 * returning the first enabled camera it passed.
 */
#include "engine/render/MainCamera.h"

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

namespace engine {

Camera* MainCamera(const Scene& scene) {
    Camera* first = nullptr;
    for (Component* component : scene.ActiveComponents<Camera>()) {
        auto* camera = static_cast<Camera*>(component);
        if (!camera->Enabled()) continue;
        if (camera->main) return camera;
        if (!first) first = camera;
    }
    return first;
}

}  // namespace engine
