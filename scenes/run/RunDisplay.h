#pragma once

#include "game/state/Keys.h"

namespace engine {
class Object;
class Scene;
}  // namespace engine

namespace game {
class Player;
}

namespace scenes {

struct CombatParts;

// The run's interface: the display object named "UI" with the run display, chrono and score;
// the in-run group (speedometer, score, chrono, records, messages, joystick, and the combat
// controls); the inactive end-of-run panel; the fade-in cover; the distance label in the
// Distance scene.
void BuildRunDisplay(engine::Scene& scene, game::GameMode mode, game::Player& player,
                     engine::Object& track, const CombatParts& combat);

}  // namespace scenes
