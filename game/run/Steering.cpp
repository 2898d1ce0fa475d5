/*
 * Gives the steering controllers their common ground: a setup read from the store, the rig to
 * move, and the sideways move itself. A controller passes its signed power to Slide(), which
 * scales it by the run's current speed.
 */
#include "game/run/Steering.h"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/store/Store.h"
#include "game/state/AircraftInUse.h"
#include "game/state/Modes.h"
#include "game/state/RunState.h"

namespace game {

namespace {

// The run speed at which an aircraft slides at exactly its steering power.
constexpr float kReferenceSpeed = 50.0f;

}  // namespace

SteeringSetup ReadSteeringSetup(engine::Engine& engine) {
    engine::Store& store = engine.GetStore();
    SteeringSetup setup;
    // The mode comes first because the aircraft index and the reactivity are both looked up by it.
    setup.mode = StoredMode(store).id;
    setup.rank = FlownAircraftIndex(store, setup.mode);
    setup.power = store.GetFloat(keys::ReactivityCur(setup.mode)) * 3.0f * 0.5f;
    return setup;
}

// At speed 25 and power 3, a 0.02 s step moves the rig 0.03; at speed 0 nothing moves.
void Slide(engine::Object& rig, float dt, float signedPower) {
    rig.GetTransform().Translate(
        {dt * signedPower * (RunState::Speed() / kReferenceSpeed), 0.0f, 0.0f}, true);
}

engine::Object& RigOf(engine::Object& player, std::string_view controller) {
    engine::Object* rig = player.Parent();
    if (!rig) {
        throw std::logic_error(
            fmt::format("{} on \"{}\" needs the player rig as that object's parent", controller,
                        player.Path()));
    }
    return *rig;
}

}  // namespace game
