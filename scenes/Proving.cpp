#include "scenes/Proving.h"

#include "engine/core/Scene.h"

namespace scenes {

void BuildProving(engine::Scene& scene) {
    scene.CreateObject("UI");
}

}  // namespace scenes
