#pragma once

#include <string_view>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/RectFrame.h"

namespace engine {

// The root of an interface: laid out in reference pixels (portrait 1080x1920 unless set)
// with y up from the bottom edge, scaled so that the reference fits its layout area. The
// layout area is the screen inside the device's safe area (clear of notches and rounded
// corners), narrowed to the widest shape the canvas allows and centred, so on a screen of
// another shape it is wider or taller than the reference: edge-anchored rects follow the
// area's edges, centred ones stay centred. Its objects draw in tree order, later on top; its
// own transform is not used.
class Canvas : public Component {
public:
    AERODASH_TRACKED_COMPONENT(Canvas);
    using Component::Component;
    std::string_view ClassName() const override { return "Canvas"; }

    glm::vec2 ReferenceResolution() const { return m_reference; }
    // Throws std::invalid_argument unless both sides are positive.
    void SetReferenceResolution(glm::vec2 size);

    // The widest the layout area may be, as width over height: a portrait layout on a
    // landscape window keeps a portrait column in the middle. Unlimited unless set; throws
    // std::invalid_argument unless positive.
    float WidestAspect() const { return m_widestAspect; }
    void SetWidestAspect(float widthOverHeight);

    // In screen pixels at this screen size (pixels).
    Bounds LayoutArea(glm::vec2 screen) const;
    // Screen pixels per reference pixel at this screen size (pixels).
    float Scale(glm::vec2 screen) const;
    // The whole screen in reference pixels: the screen divided by the scale (how far a panel
    // moves to leave it).
    glm::vec2 Size(glm::vec2 screen) const;
    // The layout area in reference pixels.
    RectFrame RootFrame(glm::vec2 screen) const;

private:
    glm::vec2 m_reference{1080.0f, 1920.0f};
    float m_widestAspect = 0.0f;  // 0: unlimited
};

// Throws std::invalid_argument, naming the size, unless both sides are positive.
void CheckScreenSize(glm::vec2 screen);

}  // namespace engine
