#pragma once

namespace engine {
class Scene;
}

namespace scenes {

// The "Showcase" scene: every aircraft of content/aircraft.json in each of its paint schemes
// in turn on a turning stand, framed as the hangar frames it, for taking pictures.
void BuildShowcase(engine::Scene& scene);

}  // namespace scenes
