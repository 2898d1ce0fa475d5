#pragma once

#include <array>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/core/Input.h"
#include "engine/core/Ref.h"
#include "engine/ui/Focus.h"
#include "engine/ui/RectFrame.h"

namespace engine {

class Button;
class Joystick;

// Joins the interface to the frame: before the physics steps it updates the joysticks from
// this frame's input (the steering reads them in physics ticks), and before the frame ticks
// it hands the presses that began this frame to the event system, then lets the keyboard's
// and controller's focus act.
//
// A press counts only for a control that the player could see and use when the finger went
// down: the control under each press is noted before the physics steps, as the last frame
// left the interface, and the press goes through only if the same control is still there. A
// control shown by this frame's physics (the end-of-run panel after a crash), or a whole new
// scene, takes no press that began before it appeared.
class UiSystem : public EngineSystem {
public:
    // In pixels; throws std::invalid_argument unless both sides are positive.
    void SetScreenSize(int width, int height);
    glm::vec2 ScreenSize() const { return m_screen; }

    void SceneStarted(Scene& scene) override;
    void BeforePhysics(Scene& scene) override;
    void BeforeFrameTicks(Scene& scene) override;

    Focus& GetFocus() { return m_focus; }
    const Focus& GetFocus() const { return m_focus; }

private:
    // The control under each press that began this frame, as the press began.
    std::array<Ref<Button>, Input::kMaxTouches + 1> m_seenAtPress;
    size_t m_presses = 0;
    bool m_sceneUnseen = false;
    glm::vec2 m_screen{1080.0f, 1920.0f};
    Focus m_focus;
    std::vector<std::pair<Joystick*, RectFrame>> m_joysticks;  // kept to spare allocations
};

}  // namespace engine
