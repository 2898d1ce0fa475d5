#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/services/DeviceServices.h"
#include "engine/ui/Raycast.h"
#include "engine/ui/RectFrame.h"

namespace engine {

class Button;
class EventSystem;
struct Input;
class Scene;

// A direction the keyboard's arrows, a d-pad or a stick moves the focus in.
enum class FocusDirection { Up, Down, Left, Right };

// Where a control that can take the focus stands on the screen (pixels).
struct FocusSpot {
    glm::vec2 centre{0.0f};
    Bounds bounds;
};

// The spot nearest to `from` in a direction: among the spots whose centre lies that way,
// the one with the least distance along the direction plus twice the distance across it,
// so a control straight ahead wins over a nearer one off to the side. -1 when none lies
// that way. A spot counts as lying that way when its centre is past the edge of `from`.
int NearestInDirection(const std::vector<FocusSpot>& spots, const FocusSpot& from,
                       FocusDirection direction);

// The keyboard's and controller's way through an interface: one focused button at a time,
// on which a highlight shows. Each frame, while the scene's event system takes input:
// - the focused button is kept while it can be pressed where it is (active, enabled,
//   interactable, on screen and not covered), else the focus goes to the first such button
//   marked primary, else to the top-left one;
// - the arrow keys ("Up", "Down", "Left", "Right") move it to the nearest button that way;
// - "Return" or "Space" presses it, as a tap on it would, and is then used up, so no one
//   else also takes that key as a tap anywhere;
// - a press of the pointer (mouse, touch) hides the highlight, and the next arrow or
//   confirm key shows it again without acting.
// The buttons that can take the focus are found by one walk of the interface, made again
// only after the interface changed (see Scene::InterfaceVersion) or the screen or its safe
// area did: an idle menu walks nothing.
class Focus {
public:
    void Update(Scene& scene, Input& input, EventSystem& events, glm::vec2 screen);
    // Told each time the focus goes to another button (for the event record).
    void SetMoveListener(std::function<void(const Button&)> listener) {
        m_listener = std::move(listener);
    }
    // The frame is over without an event system taking input: nothing is focused.
    void Clear();
    // A new scene: what was found in the old one's interface is dropped.
    void SceneStarted() { m_gathered = {}; }

    Button* Focused() const { return m_focused.Get(); }
    // Whether the highlight is to be drawn, and around what (the button's frame).
    bool Shown() const { return m_shown && m_frameValid && m_focused.Get(); }
    const RectFrame& Frame() const { return m_frame; }

private:
    // What the buttons found hold for: the interface walk is made again only when one of
    // these differs (the scene's interface changed, or the screen's size or safe area did:
    // a page reports a new safe area on rotation). A new scene drops it (its count starts
    // again, and it may stand where the old one stood).
    struct GatheredFor {
        uint64_t interfaceVersion = 0;
        glm::vec2 screen{0.0f};
        SafeArea safeArea;
        bool operator==(const GatheredFor&) const = default;
    };
    void Gather(const Scene& scene, const EventSystem& events, glm::vec2 screen);

    Ref<Button> m_focused;
    std::function<void(const Button&)> m_listener;
    bool m_shown = true;
    bool m_frameValid = false;
    RectFrame m_frame;
    GatheredFor m_gathered;
    // Rebuilt in place when the interface changed.
    std::vector<Button*> m_buttons;
    std::vector<FocusSpot> m_spots;
    std::vector<RectFrame> m_frames;
    std::vector<TargetFrame> m_targets;
};

}  // namespace engine
