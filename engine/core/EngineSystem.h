#pragma once

namespace engine {

class Engine;
class Scene;

// A part of the engine that joins the frame at fixed points: the interface updates its
// joysticks before the physics steps and delivers presses before the frame ticks, physics
// detects triggers after each step's ticks, audio keeps time after the frame ticks, the
// renderer draws.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Once per scene change, after the old scene is destroyed and before the new one is built.
    virtual void BetweenScenes() {}
    // Once per scene change, when the new scene exists and before its builder runs: what the
    // builder logs comes after its name in a record of the run.
    virtual void SceneBuilding(const Scene& /*scene*/) {}
    virtual void SceneStarted(Scene& /*scene*/) {}
    // Once a frame, after the started hooks and before the physics steps: input that the
    // physics ticks read (the on-screen joystick) is brought up to date here.
    virtual void BeforePhysics(Scene& /*scene*/) {}
    virtual void AfterPhysicsTicks(Scene& /*scene*/) {}
    virtual void BeforeFrameTicks(Scene& /*scene*/) {}
    virtual void AfterFrameTicks(Scene& /*scene*/, float /*frameTime*/) {}
    virtual void Draw(Scene& /*scene*/) {}
    // The game has been paused (its clock stopped) or goes on again.
    virtual void PauseChanged(Engine& /*engine*/, bool /*paused*/) {}
};

}  // namespace engine
