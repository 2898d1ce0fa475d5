#include "engine/render/MainCamera.h"

#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

namespace engine {

Camera* MainCamera(const Scene& scene) {
    Camera* first = nullptr;
    std::vector<Camera*> cameras;
    for (Object* root : scene.Roots()) {
        cameras.clear();
        root->GetComponentsInChildren(cameras);
        for (Camera* camera : cameras) {
            if (!camera->Enabled()) continue;
            if (camera->main) return camera;
            if (!first) first = camera;
        }
    }
    return first;
}

}  // namespace engine
