#pragma once

namespace engine {
class Object;
}

namespace game {

// How far an aircraft banks, shared by the player's aircraft and the enemy that mirrors it.

// How many aircraft the hangar holds, as content/aircraft.json lists them: the bank is
// spread over them. Each run scene sets it as it is built. SetFleetSize throws
// std::invalid_argument below 1; FleetSize throws std::logic_error before it is set.
void SetFleetSize(int count);
int FleetSize();

// The roll in degrees for a steering input u in -1..1: u x -(rotationMax / fleet size) x
// (rank + 1), so the first aircraft barely banks and the last one banks fully. Right
// (u > 0) rolls negative.
float RollFor(float u, int rank, float rotationMax);

// Sets the object's world orientation to a pure roll about the track axis.
void SetRoll(engine::Object& object, float roll);

}  // namespace game
