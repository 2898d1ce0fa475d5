#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/run/Steering.h"

namespace engine {
class Engine;
struct Input;
class Scene;
}  // namespace engine

namespace game {

// A pilot for headless runs and the demo: before each frame it reads the obstacles ahead
// on the track and gives the input a player would give the chosen steering method (a
// finger on the left or right half, the joystick's deflection, or the device's tilt). It
// never moves the aircraft itself.
class Autopilot {
public:
    void BeforeFrame(engine::Engine& engine);

private:
    struct Span {
        float xMin, xMax, zMin, zMax;
    };
    float ChooseTarget(float x, float z, float reachPerUnit);
    void GatherObstacles(const engine::Scene& scene);
    bool Blocked(float x, float z) const;

    engine::Ref<engine::Object> m_run;  // the aircraft of the run the set-up was read for
    SteeringSetup m_setup;
    int m_mode = 0;
    std::vector<engine::Object*> m_found;
    std::vector<Span> m_obstacles;
    std::vector<int> m_depth;  // how far each cell of the view leads, reused every frame
    float m_halfWidth = 2.0f;
    float m_halfDepth = 2.0f;
    bool m_fingerDown = false;
    int m_firstMove = 0;  // the path's first turn: -1 left, +1 right, 0 none in view
    bool m_turnSoon = false;
    float m_side = 0.0f;  // the half of the screen the finger holds: -1 left, +1 right
};

}  // namespace game
