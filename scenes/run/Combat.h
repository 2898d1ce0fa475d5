#pragma once

#include <string>

#include "engine/core/Scene.h"
#include "game/state/Keys.h"

namespace engine {
class Object;
}

namespace game {
class Bonus;
class Boost;
class Enemy;
class Weapon;
}  // namespace game

namespace scenes {

// What the run's combat controls act on; `enemy` is null outside Unlimited runs and test
// flights, the only runs with an enemy.
struct CombatParts {
    game::GameMode mode = game::GameMode::Unlimited;
    game::Bonus* bonus = nullptr;
    game::Weapon* weapon = nullptr;
    game::Boost* boost = nullptr;
    game::Enemy* enemy = nullptr;
};

// The enemy model of the aircraft `name` at hangar index `index`, registered as
// "Enemies/Enemy_" + name. It goes under an Enemy and wears that Enemy's material for its
// aircraft, so that repainting the material repaints it.
engine::Prefab EnemyPrefab(std::string name, int index);

// The world side: on the player rig the bonus object, whose first child is the weapon holder
// (missile first, then the machine-gun zone and the laser beam) and whose second is the boost
// holder; in Unlimited runs and test flights, the enemy carrier with the object tagged
// "Enemy", its explosion, and the points enemies start their flight from.
CombatParts BuildCombat(engine::Scene& scene, game::GameMode mode, engine::Object& rig);

// The fire and smoke of an explosion at this scale under `parent`, played again each time
// `parent` is switched on.
engine::Object& ExplosionModel(engine::Scene& scene, engine::Object& parent, float scale);

// The in-run group's side: the boost and fire buttons at the bottom right, the uses left, the
// turning highlight ring, the laser's full-screen flash and, with an enemy, its message.
void BuildCombatControls(engine::Scene& scene, engine::Object& group, const CombatParts& parts);

}  // namespace scenes
