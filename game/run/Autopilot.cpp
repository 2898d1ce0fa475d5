#include "game/run/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/services/DeviceServices.h"
#include "engine/store/Store.h"
#include "game/run/Player.h"
#include "game/run/Steering.h"
#include "game/state/Modes.h"
#include "game/state/Pickups.h"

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
// How far off its planned line a finger's reaction may leave the aircraft at a pickup.
constexpr float kPickupMargin = 0.8f;
// Cells of the view: free, tight (within kClearance of an obstacle's reach), or blocked. The
// pilot leaves the path it would fly for its length alone only for one that keeps clear.
constexpr char kFree = 0;
constexpr char kTight = 1;
constexpr char kBlocked = 2;
constexpr float kClearance = 1.0f;
constexpr int kNoPath = -(1 << 20);  // no clear path from the cell

// Only what reaches into the aircraft's band of height matters: the layouts waiting for their
// turn lie far below the track.
bool InFlightBand(float centreY, float halfHeight) {
    return centreY - halfHeight <= 4.0f && centreY + halfHeight >= -1.0f;
}

float CellX(int c) {
    return -kCorridor + static_cast<float>(c) * kCell;
}

}  // namespace

int Autopilot::PickupWorth(std::string_view tag, GameMode mode) {
    const Mode& row = ModeOf(mode);
    const bool points = row.rewards == Rewards::ByPoints;
    // Speed brings a distance closer; in a Timer run it only brings the walls closer.
    const bool speed = points || row.distanceGoal;
    if (tag == "BonusScore") return points ? 1 : 0;
    if (tag == "BonusTime") return row.trial ? 0 : 1;
    if (tag == "MalusTime") return row.trial ? 0 : -1;
    if (tag == "BonusBoost") return speed ? 1 : 0;
    if (tag == "MalusBrake") return speed ? -1 : 0;
    return 0;
}

void Autopilot::Gather(const engine::Scene& scene) {
    m_obstacles.clear();
    m_pickups.clear();
    for (engine::Component* component : scene.ActiveComponents<engine::Collider>()) {
        if (!component->Enabled()) continue;
        const engine::Object& o = component->GetObject();
        const engine::Transform& t = o.GetTransform();
        const glm::vec3 centre = t.Position();
        const glm::vec3 scale = glm::abs(t.LossyScale());
        if (auto* sphere = component->As<engine::SphereCollider>()) {
            const float radius = sphere->Radius() * std::max({scale.x, scale.y, scale.z});
            if (!InFlightBand(centre.y, radius)) continue;
            for (size_t i = 0; i < kPickupTags.size(); ++i) {
                if (m_worth[i] == 0 || !o.CompareTag(kPickupTags[i])) continue;
                m_pickups.push_back({centre.x, centre.z, m_bodyHalfWidth + radius, m_worth[i]});
            }
            continue;
        }
        if (!o.CompareTag("Environment")) continue;
        glm::vec3 half;
        if (auto* box = component->As<engine::BoxCollider>()) {
            half = box->Size() * scale * 0.5f;
        } else if (auto* capsule = component->As<engine::CapsuleCollider>()) {
            half = glm::vec3(capsule->Radius()) * scale;
        } else {
            continue;
        }
        half = glm::abs(half);
        if (!InFlightBand(centre.y, half.y)) continue;
        m_obstacles.push_back({centre.x - half.x - m_halfWidth, centre.x + half.x + m_halfWidth,
                               centre.z - half.z - m_halfDepth, centre.z + half.z + m_halfDepth});
    }
}

void Autopilot::Chart(float z, float sliceLength, int slices) {
    const size_t size = static_cast<size_t>(kCells * (slices + 1));
    m_blocked.assign(size, 0);
    m_here.assign(size, 0);
    auto at = [](int slice, int cell) { return static_cast<size_t>(slice * kCells + cell); };
    // The far end is looked at exactly where the view ends.
    auto sliceZ = [&](int s) {
        return s == slices ? z + kLookAhead : z + static_cast<float>(s) * sliceLength;
    };
    // Each obstacle visits only the cells and slices near it, each tested exactly.
    auto cellNear = [](float x) { return (x + kCorridor) / kCell; };
    auto sliceNear = [&](float sz) { return (sz - z) / sliceLength; };
    auto mark = [&](const Span& o, char what) {
        const int s0 = std::max(0, static_cast<int>(std::floor(sliceNear(o.zMin))));
        const int s1 = std::min(slices, static_cast<int>(std::ceil(sliceNear(o.zMax))));
        const int c0 = std::max(0, static_cast<int>(std::floor(cellNear(o.xMin))));
        const int c1 = std::min(kCells - 1, static_cast<int>(std::ceil(cellNear(o.xMax))));
        for (int s = s0; s <= s1; ++s) {
            const float sz = sliceZ(s);
            if (sz < o.zMin || sz > o.zMax) continue;
            for (int c = c0; c <= c1; ++c) {
                const float x = CellX(c);
                char& cell = m_blocked[at(s, c)];
                if (x >= o.xMin && x <= o.xMax) cell = std::max(cell, what);
            }
        }
    };
    for (const Span& o : m_obstacles) {
        mark({o.xMin - kClearance, o.xMax + kClearance, o.zMin - kClearance, o.zMax + kClearance},
             kTight);
        mark(o, kBlocked);
    }
    for (const Pickup& p : m_pickups) {
        const float ahead = sliceNear(p.z);
        if (ahead < 0.0f || ahead > static_cast<float>(slices)) continue;
        const int s = static_cast<int>(std::lround(ahead));
        // Planned well inside its reach to be sure of a good one, well outside a bad one.
        const float reach = p.reach + (p.worth > 0 ? -kPickupMargin : kPickupMargin);
        const int c0 = std::max(0, static_cast<int>(std::floor(cellNear(p.x - reach))));
        const int c1 = std::min(kCells - 1, static_cast<int>(std::ceil(cellNear(p.x + reach))));
        for (int c = c0; c <= c1; ++c) {
            if (std::abs(CellX(c) - p.x) <= reach) m_here[at(s, c)] += p.worth;
        }
    }
}

// For every cell of the view, worked back from the far end: how far ahead the aircraft can
// still fly from it without a crash, what the pickups met on the path the pilot would follow
// for that alone are worth, and the most they are worth on a path that flies as far and keeps
// clear of every obstacle all the way.
float Autopilot::ChooseTarget(float x, float z, float reachPerUnit) {
    // A slice is as long as the track over which the aircraft slides one cell sideways.
    const float sliceLength = std::clamp(kCell / reachPerUnit, 0.5f, 4.0f);
    const int slices = static_cast<int>(kLookAhead / sliceLength);
    Chart(z, sliceLength, slices);
    const size_t size = static_cast<size_t>(kCells * (slices + 1));
    m_depth.assign(size, 0);
    m_plain.assign(size, 0);
    m_clear.assign(size, kNoPath);
    auto at = [](int slice, int cell) { return static_cast<size_t>(slice * kCells + cell); };
    for (int c = 0; c < kCells; ++c) {
        const size_t i = at(slices, c);
        m_depth[i] = m_blocked[i] == kBlocked ? slices - 1 : slices;
        m_plain[i] = m_here[i];
        if (m_blocked[i] == kFree) m_clear[i] = m_here[i];
    }
    // The cell of slice s + 1 the path leads to from `cell` for its length alone: the furthest
    // leading, staying in line on a tie.
    auto plainNext = [&](int s, int cell) {
        int next = cell;
        for (int d : {cell - 1, cell + 1}) {
            if (d >= 0 && d < kCells && m_depth[at(s + 1, d)] > m_depth[at(s + 1, next)]) next = d;
        }
        return next;
    };
    for (int s = slices - 1; s >= 0; --s) {
        for (int c = 0; c < kCells; ++c) {
            const size_t i = at(s, c);
            if (m_blocked[i] == kBlocked) {
                m_depth[i] = s - 1;
                continue;
            }
            const int next = plainNext(s, c);
            const int furthest = std::max(s, m_depth[at(s + 1, next)]);
            m_depth[i] = furthest;
            m_plain[i] = m_here[i] + m_plain[at(s + 1, next)];
            if (m_blocked[i] != kFree || furthest == s) continue;
            int clear = kNoPath;
            for (int d = std::max(0, c - 1); d <= std::min(kCells - 1, c + 1); ++d) {
                if (m_depth[at(s + 1, d)] == furthest)
                    clear = std::max(clear, m_clear[at(s + 1, d)]);
            }
            if (clear != kNoPath) m_clear[i] = m_here[i] + clear;
        }
    }
    // Follow the path from where the aircraft is, slice by slice: the one its length alone
    // chooses, unless a path as long and clear of the obstacles meets pickups worth more; and
    // head for where that path is a few slices on.
    int cell = std::clamp(static_cast<int>(std::lround((x + kCorridor) / kCell)), 0, kCells - 1);
    const int ahead = std::min(slices, 8);
    m_firstMove = 0;
    for (int s = 0; s < ahead; ++s) {
        int next = plainNext(s, cell);
        const int furthest = m_depth[at(s + 1, next)];
        int worth = m_plain[at(s + 1, next)];
        // Only a choice about to be made: the controllers head for the path's cell a few
        // slices on at once, so a later change of line would be cut across.
        for (int d : {cell, cell - 1, cell + 1}) {
            if (s >= kUrgentSlices) break;
            if (d < 0 || d >= kCells || m_depth[at(s + 1, d)] != furthest) continue;
            if (m_clear[at(s + 1, d)] > worth) {
                worth = m_clear[at(s + 1, d)];
                next = d;
            }
        }
        if (next != cell && m_firstMove == 0) {
            m_firstMove = next - cell;
            m_turnSoon = s < kUrgentSlices;
        }
        cell = next;
    }
    return CellX(cell);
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
        m_bodyHalfWidth = box->Size().x * 0.5f;
        // The collider with room to spare for the finger's reaction.
        m_halfWidth = box->Size().x * 0.5f + 0.4f;
        m_halfDepth = box->Size().z * 0.5f + 1.0f;
    }
    // Read once a run, as the controllers do.
    if (m_run.Get() != player) {
        m_run = player;
        m_setup = ReadSteeringSetup(engine);
        m_mode = engine.GetStore().GetInt(keys::ControllerMode);
        const GameMode run = StoredMode(engine.GetStore()).id;
        for (size_t i = 0; i < kPickupTags.size(); ++i)
            m_worth[i] = PickupWorth(kPickupTags[i], run);
    }
    const SteeringSetup& setup = m_setup;
    engine::Object& rig = *player->Parent();
    glm::vec3 position = rig.GetTransform().Position();
    Gather(*scene);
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
