#pragma once

#include <string_view>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiRect.h"

namespace engine {

struct Input;

// The on-screen joystick. Its rect is the zone where a finger may land: a finger (or the
// primary pointer) that goes down inside it, on no other raycast target drawn above it,
// holds the joystick until it lifts. The base appears where the finger landed and is hidden
// while nothing holds it; the handle moves sideways with the deflection. The horizontal
// deflection is the finger's sideways distance from where it landed over the radius, in
// -1..1. A game controller's stick, while active, holds it with the stick's deflection.
class Joystick : public Component {
public:
    AERODASH_TRACKED_COMPONENT(Joystick);
    static constexpr float kDefaultRadius = 150.0f;

    using Component::Component;
    std::string_view ClassName() const override { return "Joystick"; }

    // Optional parts: the base's pivot is put where the finger landed; the handle's local x
    // is set to the deflection times the radius.
    void SetBase(UiRect& base) { m_base = &base; }
    void SetHandle(UiRect& handle) { m_handle = &handle; }
    // In reference pixels; throws std::invalid_argument unless positive.
    float Radius() const { return m_radius; }
    void SetRadius(float radius);

    // Both read as released while the joystick is not active and enabled.
    bool Held() const;
    float Horizontal() const;

    // Takes this frame's fingers and stick; the interface system calls it before the frame
    // ticks with the zone's frame at this screen size (pixels).
    void Update(const Input& input, const RectFrame& zone, glm::vec2 screen);

private:
    enum class Finger { None, Touch, Pointer };

    void TryBegin(const Input& input, const RectFrame& zone, glm::vec2 screen);
    void Follow(const Input& input, float pixelsPerUnit);
    void ShowParts();

    Ref<UiRect> m_base;
    Ref<UiRect> m_handle;
    float m_radius = kDefaultRadius;
    Finger m_finger = Finger::None;
    int m_touchId = 0;
    glm::vec2 m_landing{0.0f};
    float m_fingerDeflection = 0.0f;
    bool m_stickActive = false;
    float m_stickX = 0.0f;
};

}  // namespace engine
