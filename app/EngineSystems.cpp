/*
 * Sets the interface's screen size, then registers the interface, physics and sound, in that
 * order.
 */
#include "app/EngineSystems.h"

#include "engine/core/Engine.h"

namespace app {

EngineSystems::EngineSystems(engine::Engine& engine, glm::ivec2 screen) {
    ui.SetScreenSize(screen.x, screen.y);
    engine.AddSystem(ui);
    engine.AddSystem(physics);
    engine.AddSystem(audio);
}

}  // namespace app
