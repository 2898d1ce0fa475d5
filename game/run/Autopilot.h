#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "game/run/Steering.h"
#include "game/state/Keys.h"

namespace engine {
class Engine;
struct Input;
class Scene;
}  // namespace engine

namespace game {

// A pilot for headless runs and the demo: before each frame it reads the obstacles and
// pickups ahead on the track and gives the input a player would give the chosen steering
// method (a finger on the left or right half, the joystick's deflection, or the device's
// tilt). It never moves the aircraft itself. Of the paths that fly furthest without a crash
// it takes the one that meets the most pickups helping the run and the fewest hurting it: a
// pickup never buys a path that flies less far.
class Autopilot {
public:
    void BeforeFrame(engine::Engine& engine);

    // What a pickup tagged `tag` is worth to a run of `mode`: +1 when it helps the run towards
    // its goal (points where points pay, time where the chrono ends the run, speed where a
    // distance is to be flown), -1 when it sets the run back, 0 when it changes nothing that
    // counts.
    static int PickupWorth(std::string_view tag, GameMode mode);

private:
    struct Span {
        float xMin, xMax, zMin, zMax;
    };
    struct Pickup {
        float x, z, reach;  // reach: how far to the side of it the aircraft still takes it
        int worth;
    };
    float ChooseTarget(float x, float z, float reachPerUnit);
    void Gather(const engine::Scene& scene);
    // Marks the cells of the view that an obstacle blocks and what the pickups are worth.
    void Chart(float z, float sliceLength, int slices);

    engine::Ref<engine::Object> m_run;  // the aircraft of the run the set-up was read for
    SteeringSetup m_setup;
    int m_mode = 0;
    std::array<int, 5> m_worth{};  // of each pickup tag, in the run's mode
    std::vector<Span> m_obstacles;
    std::vector<Pickup> m_pickups;
    // By slice and cell of the view, reused every frame: free, tight or blocked; what the
    // pickups there are worth; how far the cell leads; what the pickups on the path flown for
    // length alone are worth; the most they are worth on a path as long that keeps clear.
    std::vector<char> m_blocked;
    std::vector<int> m_here;
    std::vector<int> m_depth;
    std::vector<int> m_plain;
    std::vector<int> m_clear;
    float m_halfWidth = 2.0f;
    float m_halfDepth = 2.0f;
    float m_bodyHalfWidth = 1.6f;  // the aircraft's collider, which takes a pickup it touches
    bool m_fingerDown = false;
    int m_firstMove = 0;  // the path's first turn: -1 left, +1 right, 0 none in view
    bool m_turnSoon = false;
    float m_side = 0.0f;  // the half of the screen the finger holds: -1 left, +1 right
};

}  // namespace game
