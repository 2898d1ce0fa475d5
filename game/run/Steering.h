#pragma once

#include <string_view>

#include "game/state/Keys.h"
#include "game/state/Roll.h"

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace game {

// What the three steering controllers read once at run start: the run's mode, the rank of
// the aircraft flown (its hangar index) and its steering power (reactivity x 3 x 0.5).
struct SteeringSetup {
    GameMode mode = GameMode::Unlimited;
    int rank = 0;
    float power = 0.0f;
};

SteeringSetup ReadSteeringSetup(engine::Engine& engine);

// Slides the rig along its own x axis by dt x signedPower x (Speed / 50): the faster the
// run, the faster the aircraft slides.
void Slide(engine::Object& rig, float dt, float signedPower);

// The player rig, the parent of the object the controller sits on; throws std::logic_error
// naming the object when it has none.
engine::Object& RigOf(engine::Object& player, std::string_view controller);

}  // namespace game
