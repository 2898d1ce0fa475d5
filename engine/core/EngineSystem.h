#pragma once

namespace engine {

class Scene;

// A part of the engine that joins the frame at fixed points: physics detects triggers
// after each step's ticks, the interface delivers presses before the frame ticks, audio
// keeps time after them, the renderer draws.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void SceneStarted(Scene& /*scene*/) {}
    virtual void AfterPhysicsTicks(Scene& /*scene*/) {}
    virtual void BeforeFrameTicks(Scene& /*scene*/) {}
    virtual void AfterFrameTicks(Scene& /*scene*/, float /*frameTime*/) {}
    virtual void Draw(Scene& /*scene*/) {}
};

}  // namespace engine
