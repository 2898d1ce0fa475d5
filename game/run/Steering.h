#pragma once

#include <string_view>

#include "game/state/Keys.h"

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

// The roll in degrees for a steering input u in -1..1: u x -(rotationMax / 11) x (rank + 1),
// so the first aircraft barely banks and the last one banks fully. Right (u > 0) rolls
// negative.
float RollFor(float u, int rank, float rotationMax);

// Sets the object's world orientation to a pure roll about the track axis.
void SetRoll(engine::Object& object, float roll);

// Slides the rig along its own x axis by dt x signedPower x (Speed / 50): the faster the
// run, the faster the aircraft slides.
void Slide(engine::Object& rig, float dt, float signedPower);

// The player rig, the parent of the object the controller sits on; throws std::logic_error
// naming the object when it has none.
engine::Object& RigOf(engine::Object& player, std::string_view controller);

}  // namespace game
