#pragma once

#include <string_view>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/RectFrame.h"

namespace engine {

// The root of an interface: laid out in reference pixels (portrait 1080x1920 unless set)
// with y up from the bottom edge, scaled so that the reference fits the screen. The canvas
// covers the whole screen, so on a screen of another shape it is wider or taller than the
// reference: edge-anchored rects follow the screen's edges, centred ones stay centred.
// Its objects draw in tree order, later on top; its own transform is not used.
class Canvas : public Component {
public:
    AERODASH_TRACKED_COMPONENT(Canvas);
    using Component::Component;
    std::string_view ClassName() const override { return "Canvas"; }

    glm::vec2 ReferenceResolution() const { return m_reference; }
    // Throws std::invalid_argument unless both sides are positive.
    void SetReferenceResolution(glm::vec2 size);

    // Screen pixels per reference pixel at this screen size (pixels).
    float Scale(glm::vec2 screen) const;
    // The canvas rect in reference pixels: the screen divided by the scale.
    glm::vec2 Size(glm::vec2 screen) const;
    RectFrame RootFrame(glm::vec2 screen) const;

private:
    glm::vec2 m_reference{1080.0f, 1920.0f};
};

// Throws std::invalid_argument, naming the size, unless both sides are positive.
void CheckScreenSize(glm::vec2 screen);

}  // namespace engine
