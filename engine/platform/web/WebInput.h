#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Input.h"
#include "engine/platform/PointerInput.h"

namespace engine {

// The page's input: touches (several fingers) and the mouse on the canvas, the keys the game
// knows (Escape is the back action), and the device's motion as gravity once the game asks
// for it. The browser calls back between frames; what it said waits in a fixed queue until
// the next frame takes it, so a frame sees its events in order and nothing is allocated.
class WebInput {
public:
    enum class Kind : uint8_t {
        MouseDown,
        MouseMove,
        MouseUp,
        FingerDown,
        FingerMove,
        FingerUp,
        Key
    };
    struct Event {
        Kind kind = Kind::MouseMove;
        int64_t finger = 0;  // the browser's touch identifier
        glm::vec2 at{0.0f};  // drawable pixels from the bottom-left corner
        const char* key = nullptr;
    };
    static constexpr size_t kQueueSize = 256;

    // Listens on the page's canvas and window.
    WebInput();
    ~WebInput();
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    // How CSS pixels map to the drawable's pixels, for the events to come.
    void SetScale(float pixelsPerCssPixel, glm::ivec2 drawable);
    // Gravity from devicemotion from now on.
    void ListenToMotion();
    // The events since the last frame into the engine's input.
    void Sample(Input& input);

    // From the browser's callbacks. A full queue drops moves first: presses and releases
    // must not be lost.
    void Push(const Event& event);
    glm::vec2 FromCss(double x, double y) const;
    void SetGravity(glm::vec3 gravity) { m_gravity = gravity; }

private:
    PointerInput m_pointers;
    std::array<Event, kQueueSize> m_queue{};
    size_t m_queued = 0;
    float m_scale = 1.0f;
    glm::ivec2 m_drawable{1, 1};
    bool m_motion = false;
    glm::vec3 m_gravity{0.0f, -1.0f, 0.0f};
};

}  // namespace engine
