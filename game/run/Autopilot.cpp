#include "game/run/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/services/DeviceServices.h"
#include "engine/store/Store.h"
#include "game/run/Player.h"
#include "game/run/Steering.h"

namespace game {

namespace {

constexpr float kLookAhead = 140.0f;  // track units: the next block and a half
constexpr float kCell = 0.25f;
constexpr float kCorridor = 20.0f;  // searched either side of the track's centre
constexpr int kCells = static_cast<int>(2 * kCorridor / kCell) + 1;
// The touch ramp and the reaction of a finger leave less than the full sliding speed.
constexpr float kReachMargin = 0.6f;
constexpr float kDeadBand = 0.35f;
constexpr int kUrgentSlices = 3;  // a turn of the path this close needs the finger now

float CellX(int c) {
    return -kCorridor + static_cast<float>(c) * kCell;
}

}  // namespace

void Autopilot::GatherObstacles(const engine::Scene& scene) {
    m_obstacles.clear();
    m_found.clear();
    scene.FindAllWithTag("Environment", m_found);
    for (engine::Object* o : m_found) {
        const engine::Transform& t = o->GetTransform();
        glm::vec3 centre = t.Position();
        glm::vec3 half;
        if (auto* box = o->GetComponent<engine::BoxCollider>(); box && box->Enabled()) {
            half = box->Size() * t.LossyScale() * 0.5f;
        } else if (auto* capsule = o->GetComponent<engine::CapsuleCollider>();
                   capsule && capsule->Enabled()) {
            half = glm::vec3(capsule->Radius()) * t.LossyScale();
        } else {
            continue;
        }
        half = glm::abs(half);
        if (getenv("AP_DEBUG2") && centre.z < 20 && centre.z > 0 && centre.y > -5)
            fprintf(stderr, "  obj %s z=%.1f\n", o->Path().c_str(), centre.z);
        // Only what stands in the aircraft's band of height matters.
        if (centre.y - half.y > 4.0f || centre.y + half.y < -1.0f) continue;
        m_obstacles.push_back({centre.x - half.x - m_halfWidth, centre.x + half.x + m_halfWidth,
                               centre.z - half.z - m_halfDepth, centre.z + half.z + m_halfDepth});
    }
}

bool Autopilot::Blocked(float x, float z) const {
    return std::any_of(m_obstacles.begin(), m_obstacles.end(), [&](const Span& s) {
        return x >= s.xMin && x <= s.xMax && z >= s.zMin && z <= s.zMax;
    });
}

// For every cell of the view, how far ahead the aircraft can still fly from it without a
// crash, worked back from the far end.
float Autopilot::ChooseTarget(float x, float z, float reachPerUnit) {
    // A slice is as long as the track over which the aircraft slides one cell sideways.
    const float sliceLength = std::clamp(kCell / reachPerUnit, 0.5f, 4.0f);
    const int slices = static_cast<int>(kLookAhead / sliceLength);
    m_depth.assign(static_cast<size_t>(kCells * (slices + 1)), 0);
    auto depth = [&](int slice, int cell) -> int& {
        return m_depth[static_cast<size_t>(slice * kCells + cell)];
    };
    for (int c = 0; c < kCells; ++c) {
        depth(slices, c) = Blocked(CellX(c), z + kLookAhead) ? slices - 1 : slices;
    }
    for (int s = slices - 1; s >= 0; --s) {
        float sz = z + static_cast<float>(s) * sliceLength;
        for (int c = 0; c < kCells; ++c) {
            if (Blocked(CellX(c), sz)) {
                depth(s, c) = s - 1;
                continue;
            }
            int furthest = s;
            for (int d = std::max(0, c - 1); d <= std::min(kCells - 1, c + 1); ++d) {
                furthest = std::max(furthest, depth(s + 1, d));
            }
            depth(s, c) = furthest;
        }
    }
    // Follow the furthest-leading path from where the aircraft is, slice by slice (staying
    // in line on a tie), and head for where that path is a few slices on.
    int cell = std::clamp(static_cast<int>(std::lround((x + kCorridor) / kCell)), 0, kCells - 1);
    const int ahead = std::min(slices, 8);
    m_firstMove = 0;
    for (int s = 0; s < ahead; ++s) {
        int next = cell;
        for (int d : {cell - 1, cell + 1}) {
            if (d >= 0 && d < kCells && depth(s + 1, d) > depth(s + 1, next)) next = d;
        }
        if (next != cell && m_firstMove == 0) {
            m_firstMove = next - cell;
            m_turnSoon = s < kUrgentSlices;
        }
        cell = next;
    }
    float best = CellX(cell);
    return best;
}

void Autopilot::BeforeFrame(engine::Engine& engine) {
    engine::Input& input = engine.GetInput();
    engine::Scene* scene = engine.CurrentScene();
    engine::Object* player = scene ? scene->FindWithTag("Player") : nullptr;
    auto release = [&] {
        if (m_fingerDown) {
            input.primaryHeld = false;
            input.primaryReleasedThisFrame = true;
            if (input.touchCount > 0) input.touches[0].phase = engine::TouchPhase::Ended;
            m_fingerDown = false;
        }
        input.stickActive = false;
        input.stickX = 0.0f;
        input.gravity = {0.0f, -1.0f, 0.0f};
    };
    if (!player || !player->Parent() || Player::Dead() || Player::Win()) {
        release();
        return;
    }
    if (auto* box = player->GetComponent<engine::BoxCollider>()) {
        // The collider with room to spare for the finger's reaction.
        m_halfWidth = box->Size().x * 0.5f + 0.4f;
        m_halfDepth = box->Size().z * 0.5f + 1.0f;
    }
    // Read once a run, as the controllers do.
    if (m_run.Get() != player) {
        m_run = player;
        m_setup = ReadSteeringSetup(engine);
        m_mode = engine.GetStore().GetInt(keys::ControllerMode);
    }
    const SteeringSetup& setup = m_setup;
    engine::Object& rig = *player->Parent();
    glm::vec3 position = rig.GetTransform().Position();
    GatherObstacles(*scene);
    const int mode = m_mode;
    // A finger's press ramps its power over 0.3 s: plan touch steering more cautiously.
    float reachPerUnit = setup.power / 50.0f * (mode == 1 || mode == 2 ? kReachMargin : 0.35f);
    float target = ChooseTarget(position.x, position.z, reachPerUnit);
    float error = target - position.x;

    switch (mode) {
        // Full deflection until close, then gently: the plan counts on the full slide.
        case 1:
            input.stickActive = true;
            input.stickX = std::clamp(error / kDeadBand, -1.0f, 1.0f);
            break;
        case 2:
            input.gravity = {std::clamp(error / kDeadBand, -1.0f, 1.0f) * 0.45f, -0.9f, 0.0f};
            break;
        default: {
            // Pressing again would ramp the power up from nothing, so a finger that is down
            // stays while the path still turns its way.
            float side = m_firstMove > 0 ? 1.0f : -1.0f;
            bool keep = m_fingerDown && m_firstMove != 0 && side == m_side;
            if (!keep && !(m_firstMove != 0 && m_turnSoon)) {
                release();
                break;
            }
            if (m_fingerDown && side != m_side) release();
            m_side = side;
            glm::vec2 screen(engine.Device().ScreenSize());
            glm::vec2 point(m_side > 0 ? screen.x * 0.75f : screen.x * 0.25f, screen.y * 0.6f);
            bool began = !m_fingerDown;
            input.pointer = point;
            input.primaryHeld = true;
            input.primaryPressedThisFrame = began;
            input.touches[0] = engine::Touch{
                0, point, began ? engine::TouchPhase::Began : engine::TouchPhase::Moved};
            input.touchCount = 1;
            m_fingerDown = true;
            break;
        }
    }
}

}  // namespace game
