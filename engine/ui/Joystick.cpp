/*
 * Turns a finger, the primary pointer or a controller's stick into a sideways deflection. Update
 * copies the stick, lets TryBegin claim a press while nothing holds the joystick, has Follow
 * measure or end that hold, and then ShowParts places the parts to match. They share m_finger:
 * while it is not None, m_landing is the point the hold is measured from.
 */
#include "engine/ui/Joystick.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/ui/Presses.h"
#include "engine/ui/Raycast.h"
#include "engine/ui/RectFrame.h"
#include "engine/ui/UiRect.h"

namespace engine {

void Joystick::SetRadius(float radius) {
    // Negated so that NaN is refused as well; Follow divides by the radius, so zero must not get
    // in.
    if (!(radius > 0.0f)) {
        throw std::invalid_argument(fmt::format("Joystick on \"{}\": radius {} must be positive",
                                                GetObject().Path(), radius));
    }
    m_radius = radius;
}

bool Joystick::Held() const {
    return IsActiveAndEnabled() && (m_stickActive || m_finger != Finger::None);
}

float Joystick::Horizontal() const {
    if (!IsActiveAndEnabled()) return 0.0f;
    // An active stick wins over a finger, even when the stick rests at 0.
    return m_stickActive ? m_stickX : m_fingerDeflection;
}

void Joystick::Update(const Input& input, const RectFrame& zone, glm::vec2 screen) {
    m_stickActive = input.stickActive;
    m_stickX = std::clamp(input.stickX, -1.0f, 1.0f);
    if (m_finger == Finger::None) TryBegin(input, zone, screen);
    if (m_finger != Finger::None) Follow(input, zone.pixelsPerUnit);
    ShowParts();
}

void Joystick::TryBegin(const Input& input, const RectFrame& zone, glm::vec2 screen) {
    ForEachPressBegan(input, [&](glm::vec2 position, const Touch* touch) {
        // This runs for each new press, so the first one accepted shuts out the others of the same
        // frame.
        if (m_finger != Finger::None || !zone.ContainsScreenPoint(position)) return;
        // A button drawn over the zone takes its press, as it would in the event system.
        Object* target = TopmostTargetUnder(GetScene(), position, screen);
        if (!target || PressHandlerOf(*target) != this) return;
        m_finger = touch ? Finger::Touch : Finger::Pointer;
        m_touchId = touch ? touch->id : 0;
        m_landing = position;
        if (UiRect* base = m_base.Get()) base->SetPivotScreenPosition(position, screen);
    });
}

void Joystick::Follow(const Input& input, float pixelsPerUnit) {
    const glm::vec2* position = nullptr;
    if (m_finger == Finger::Pointer) {
        if (input.primaryHeld) position = &input.pointer;
    } else {
        // The finger is found by its id, as its place in the list may change. If it has ended or
        // is no longer listed, position stays null and the hold ends below.
        for (size_t i = 0; i < input.touchCount; ++i) {
            const Touch& t = input.touches[i];
            if (t.id == m_touchId && t.phase != TouchPhase::Ended) position = &t.position;
        }
    }
    if (!position) {
        m_finger = Finger::None;
        m_fingerDeflection = 0.0f;
        return;
    }
    // Pixels become reference pixels, the unit of the radius: at 2 pixels per unit and radius 150,
    // a finger 150 pixels to the right is 75 units away and gives 0.5.
    float distance = (position->x - m_landing.x) / pixelsPerUnit;
    m_fingerDeflection = std::clamp(distance / m_radius, -1.0f, 1.0f);
}

void Joystick::ShowParts() {
    bool held = m_finger != Finger::None;
    if (UiRect* base = m_base.Get()) base->GetObject().SetActive(held);
    if (UiRect* handle = m_handle.Get()) {
        Transform& t = handle->GetObject().GetTransform();
        glm::vec3 p = t.LocalPosition();
        t.SetLocalPosition({m_fingerDeflection * m_radius, p.y, p.z});
    }
}

}  // namespace engine
