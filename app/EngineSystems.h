#pragma once

#include <glm/vec2.hpp>

#include "engine/audio/AudioSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/UiSystem.h"

namespace engine {
class Engine;
}

namespace app {

// The engine parts every game runs with, registered in the order the frame needs them.
struct EngineSystems {
    EngineSystems(engine::Engine& engine, glm::ivec2 screen);

    engine::UiSystem ui;
    engine::PhysicsWorld physics;
    engine::AudioSystem audio;
};

}  // namespace app
