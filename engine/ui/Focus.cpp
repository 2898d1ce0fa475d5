#include "engine/ui/Focus.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Raycast.h"
#include "engine/ui/UiTree.h"

namespace engine {

namespace {

struct DirectionKey {
    std::string_view key;
    FocusDirection direction;
};
constexpr std::array<DirectionKey, 4> kDirectionKeys{{
    {"Up", FocusDirection::Up},
    {"Down", FocusDirection::Down},
    {"Left", FocusDirection::Left},
    {"Right", FocusDirection::Right},
}};
constexpr std::array<std::string_view, 2> kConfirmKeys{"Return", "Space"};

glm::vec2 Unit(FocusDirection direction) {
    switch (direction) {
        case FocusDirection::Up:
            return {0.0f, 1.0f};
        case FocusDirection::Down:
            return {0.0f, -1.0f};
        case FocusDirection::Left:
            return {-1.0f, 0.0f};
        case FocusDirection::Right:
            return {1.0f, 0.0f};
    }
    return {0.0f, 0.0f};
}

// How far the spot's centre lies past the edge of `from` in the direction (negative when
// it does not).
float PastEdge(const FocusSpot& from, const FocusSpot& spot, FocusDirection direction) {
    switch (direction) {
        case FocusDirection::Up:
            return spot.centre.y - from.bounds.max.y;
        case FocusDirection::Down:
            return from.bounds.min.y - spot.centre.y;
        case FocusDirection::Left:
            return from.bounds.min.x - spot.centre.x;
        case FocusDirection::Right:
            return spot.centre.x - from.bounds.max.x;
    }
    return -1.0f;
}

}  // namespace

int NearestInDirection(const std::vector<FocusSpot>& spots, const FocusSpot& from,
                       FocusDirection direction) {
    const glm::vec2 unit = Unit(direction);
    int best = -1;
    float bestScore = 0.0f;
    for (size_t i = 0; i < spots.size(); ++i) {
        const glm::vec2 offset = spots[i].centre - from.centre;
        const float along = offset.x * unit.x + offset.y * unit.y;
        const float across = std::fabs(offset.x * unit.y - offset.y * unit.x);
        // Past the edge, or at least more ahead than aside: a neighbour in the same row
        // that sits a little higher is not "up".
        const bool thatWay =
            along > 0.0f && (PastEdge(from, spots[i], direction) > 0.0f || across < along);
        if (!thatWay) continue;
        const float score = along + 2.0f * across;
        if (best < 0 || score < bestScore) {
            best = static_cast<int>(i);
            bestScore = score;
        }
    }
    return best;
}

void Focus::Gather(const Scene& scene, const EventSystem& events, glm::vec2 screen) {
    m_buttons.clear();
    m_spots.clear();
    m_frames.clear();
    // One walk for the buttons and for what lies on top of them.
    m_targets.clear();
    ForEachInterfaceObject(scene, screen, [&](Object& object, const RectFrame& frame) {
        // Its moves now count as changes of the interface, so this walk is made again.
        object.GetTransform().ReportChanges();
        if (IsRaycastTarget(object))
            m_targets.push_back({&object, frame, BoundsOf(frame.ScreenQuad())});
        auto* button = object.GetComponent<Button>();
        if (!button) return;
        const Bounds bounds = BoundsOf(frame.ScreenQuad());
        const glm::vec2 centre = (bounds.min + bounds.max) * 0.5f;
        // Parked off screen, or not what a tap at its centre would press (greyed, switched
        // off, or covered).
        if (centre.x < 0.0f || centre.y < 0.0f || centre.x >= screen.x || centre.y >= screen.y)
            return;
        m_buttons.push_back(button);
        m_spots.push_back({centre, bounds});
        m_frames.push_back(frame);
    });
    // Those a tap at their centre would press, all judged from the one walk's targets.
    size_t kept = 0;
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        if (events.ButtonOf(TopmostOf(m_targets, m_spots[i].centre)) != m_buttons[i]) continue;
        m_buttons[kept] = m_buttons[i];
        m_spots[kept] = m_spots[i];
        m_frames[kept] = m_frames[i];
        ++kept;
    }
    m_buttons.erase(m_buttons.begin() + static_cast<std::ptrdiff_t>(kept), m_buttons.end());
    m_spots.erase(m_spots.begin() + static_cast<std::ptrdiff_t>(kept), m_spots.end());
    m_frames.erase(m_frames.begin() + static_cast<std::ptrdiff_t>(kept), m_frames.end());
}

void Focus::Clear() {
    m_frameValid = false;
}

void Focus::Update(Scene& scene, Input& input, EventSystem& events, glm::vec2 screen) {
    m_frameValid = false;
    if (input.primaryPressedThisFrame) m_shown = false;
    const DeviceServices* device = scene.GetEngine().FindDevice();
    const GatheredFor now{scene.InterfaceVersion(), screen,
                          device ? device->SafeAreaInsets() : SafeArea{}};
    if (!(now == m_gathered)) {
        Gather(scene, events, screen);
        m_gathered = now;
    }
    if (m_buttons.empty()) {
        m_focused = nullptr;
        return;
    }
    int at = -1;
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        if (m_buttons[i] == m_focused.Get()) at = static_cast<int>(i);
    }
    if (at < 0) {
        // The primary control, else the one at the top (then the left).
        for (size_t i = 0; i < m_buttons.size(); ++i) {
            const bool primary = m_buttons[i]->Primary();
            const bool bestPrimary = at >= 0 && m_buttons[at]->Primary();
            if (primary != bestPrimary) {
                if (primary) at = static_cast<int>(i);
                continue;
            }
            const glm::vec2 c = m_spots[i].centre;
            const bool higher =
                at < 0 || c.y > m_spots[at].centre.y + 0.5f ||
                (std::fabs(c.y - m_spots[at].centre.y) <= 0.5f && c.x < m_spots[at].centre.x);
            if (higher) at = static_cast<int>(i);
        }
    }
    bool acted = false;
    for (const DirectionKey& k : kDirectionKeys) {
        if (!input.KeyPressed(k.key) || acted) continue;
        acted = true;
        if (!m_shown) continue;  // this key only brings the highlight back
        int next = NearestInDirection(m_spots, m_spots[at], k.direction);
        if (next >= 0) at = next;
    }
    if (m_buttons[at] != m_focused.Get()) {
        m_focused = *m_buttons[at];
        if (m_listener) m_listener(*m_buttons[at]);
    }
    m_frame = m_frames[at];
    m_frameValid = true;
    for (std::string_view key : kConfirmKeys) {
        if (!input.KeyPressed(key)) continue;
        input.UseKey(key);
        if (acted) continue;
        acted = true;
        if (m_shown && events.IsActiveAndEnabled()) m_buttons[at]->Press();
    }
    if (acted) m_shown = true;
}

}  // namespace engine
