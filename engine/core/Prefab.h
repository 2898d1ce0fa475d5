#pragma once

#include <functional>

namespace engine {

class Object;
class Scene;

// Builds a ready-made group of objects under a parent (nullptr = scene root) and
// returns its root; instantiating it runs the created hooks inside the call.
using Prefab = std::function<Object&(Scene& scene, Object* parent)>;

}  // namespace engine
