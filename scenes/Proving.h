#pragma once

namespace engine {
class Scene;
}

namespace scenes {

// A bare scene for the engine's own checks: the wallet and pilot level on an interface
// object, and a button that credits a run's worth of coins and XP.
void BuildProving(engine::Scene& scene);

}  // namespace scenes
