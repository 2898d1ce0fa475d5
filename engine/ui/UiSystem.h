#pragma once

#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/ui/RectFrame.h"

namespace engine {

class Joystick;

// Joins the interface to the frame: before the physics steps it updates the joysticks from
// this frame's input (the steering reads them in physics ticks), and before the frame ticks
// it hands the presses that began this frame to the event system.
class UiSystem : public EngineSystem {
public:
    // In pixels; throws std::invalid_argument unless both sides are positive.
    void SetScreenSize(int width, int height);
    glm::vec2 ScreenSize() const { return m_screen; }

    void BeforePhysics(Scene& scene) override;
    void BeforeFrameTicks(Scene& scene) override;

private:
    glm::vec2 m_screen{1080.0f, 1920.0f};
    std::vector<std::pair<Joystick*, RectFrame>> m_joysticks;  // kept to spare allocations
};

}  // namespace engine
