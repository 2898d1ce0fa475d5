#pragma once

#include <string_view>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/RectFrame.h"

namespace engine {

// The layout of an interface object in its parent's rect. The anchored position is the
// object's transform: its local x and y move the pivot away from the anchors' reference
// point (so moving a text's local position moves it on screen), its z angle turns the rect
// about the pivot and its local x and y scale stretch it. An object without a UiRect lays
// out like a default one: it fills its parent.
//
// Everything that depends on the layout takes the screen size in pixels, and throws
// std::logic_error when the object is not under a canvas.
class UiRect : public Component {
public:
    using Component::Component;
    std::string_view ClassName() const override { return "UiRect"; }

    const RectLayout& Layout() const { return m_layout; }
    // Anchors lie in 0..1 with min <= max on each axis; throws std::invalid_argument.
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    // In 0..1 on each axis; throws std::invalid_argument.
    void SetPivot(glm::vec2 pivot);
    void SetSizeDelta(glm::vec2 sizeDelta) {
        m_layout.sizeDelta = sizeDelta;
        InterfaceChanged();
    }
    void SetReachesScreenEdges(bool reaches) {
        m_layout.reachesScreenEdges = reaches;
        InterfaceChanged();
    }

    RectFrame Frame(glm::vec2 screen) const;
    // Width and height in canvas units, before the transform's scale.
    glm::vec2 Size(glm::vec2 screen) const { return Frame(screen).Size(); }
    // Keep the anchors and change the size delta so the rect gets this width or height;
    // a negative size throws std::invalid_argument.
    void SetWidth(float width, glm::vec2 screen) { SetSizeAlong(0, width, screen); }
    void SetHeight(float height, glm::vec2 screen) { SetSizeAlong(1, height, screen); }

    Quad CanvasQuad(glm::vec2 screen) const { return Frame(screen).CanvasQuad(); }
    Quad ScreenQuad(glm::vec2 screen) const { return Frame(screen).ScreenQuad(); }
    Bounds ScreenBounds(glm::vec2 screen) const { return BoundsOf(ScreenQuad(screen)); }
    bool Contains(glm::vec2 screenPoint, glm::vec2 screen) const {
        return Frame(screen).ContainsScreenPoint(screenPoint);
    }

    // Where the pivot is on screen, in pixels; the setter moves the object's local position
    // (its z is kept) so that the pivot lands on the given pixel.
    glm::vec2 PivotScreenPosition(glm::vec2 screen) const;
    void SetPivotScreenPosition(glm::vec2 screenPoint, glm::vec2 screen);

private:
    RectFrame ParentFrame(glm::vec2 screen) const;
    void SetSizeAlong(int axis, float size, glm::vec2 screen);

    RectLayout m_layout;
};

}  // namespace engine
