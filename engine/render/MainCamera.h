#pragma once

namespace engine {

class Camera;
class Scene;

// The camera that draws the world: the first enabled camera marked main on an active
// object, else the first enabled one, in tree order; nullptr when there is none.
Camera* MainCamera(const Scene& scene);

}  // namespace engine
