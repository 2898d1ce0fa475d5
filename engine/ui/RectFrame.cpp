/*
 * Lays out interface rects and maps points between an object's own space, canvas units and screen
 * pixels. FrameOf climbs to the nearest canvas for the root frame, and ChildFrame builds each
 * frame from its parent's on the way back down. A frame holds copies, so it must be worked out
 * again once a layout or transform changes.
 */
#include "engine/ui/RectFrame.h"

#include <cmath>

#include <glm/common.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"

namespace engine {

Bounds BoundsOf(const Quad& quad) {
    // Starts from a corner, not from zero, or a quad away from the origin would be stretched to
    // reach it.
    Bounds b{quad.corners[0], quad.corners[0]};
    for (const glm::vec2& c : quad.corners) {
        b.min = glm::min(b.min, c);
        b.max = glm::max(b.max, c);
    }
    return b;
}

// In a parent spanning -100..100, anchors 0.25 and 0.75 lie at -50 and 50: the span is 100, and a
// pivot of 0.5 refers to 0. Equal anchors give a span of 0, so sizeDelta alone sets the size.
Anchoring RectFrame::AnchoringOf(const RectLayout& layout) const {
    glm::vec2 size = Size();
    glm::vec2 low = min + layout.anchorMin * size;
    glm::vec2 high = min + layout.anchorMax * size;
    return {high - low, low + layout.pivot * (high - low)};
}

glm::vec2 RectFrame::ToCanvas(glm::vec2 local) const {
    return glm::vec2(toCanvas * glm::vec3(local, 1.0f));
}

std::optional<glm::vec2> RectFrame::FromCanvas(glm::vec2 canvasPoint) const {
    // Solving the 2x2 part directly keeps unturned, unscaled rects exact to the pixel.
    float a = toCanvas[0][0], b = toCanvas[1][0], c = toCanvas[0][1], d = toCanvas[1][1];
    float det = a * d - b * c;
    // The determinant is 0 when a scale on the way up is 0, and the division below would then
    // fail.
    if (std::fabs(det) < 1e-12f) return std::nullopt;
    glm::vec2 p = canvasPoint - glm::vec2(toCanvas[2]);
    return glm::vec2((d * p.x - b * p.y) / det, (a * p.y - c * p.x) / det);
}

Quad RectFrame::CanvasQuad() const {
    return {{ToCanvas(min), ToCanvas({min.x, max.y}), ToCanvas(max), ToCanvas({max.x, min.y})}};
}

Quad RectFrame::ScreenQuad() const {
    Quad q = CanvasQuad();
    for (glm::vec2& c : q.corners)
        c *= pixelsPerUnit;
    return q;
}

bool RectFrame::ContainsScreenPoint(glm::vec2 screenPoint) const {
    // Testing in the rect's own space keeps the answer exact for turned and scaled rects, where
    // the box on screen is too large.
    std::optional<glm::vec2> p = FromCanvas(screenPoint / pixelsPerUnit);
    return p && p->x >= min.x && p->x < max.x && p->y >= min.y && p->y < max.y;
}

const RectLayout& LayoutOf(const Object& object) {
    // Static, so the reference returned for an object without a UiRect stays valid.
    static const RectLayout kFill;
    const UiRect* rect = object.GetComponent<UiRect>();
    return rect ? rect->Layout() : kFill;
}

namespace {

// A fraction of a canvas unit: edges laid out on the area's edge land within it.
constexpr float kOnEdge = 0.01f;

float Carried(float edge, float areaEdge, float screenEdge) {
    return std::fabs(edge - areaEdge) < kOnEdge ? screenEdge : edge;
}

// Swaps the frame for an upright one round its quad, with turn and scale already worked into the
// size. If the area starts at x 40 and the screen at 0, a rect from 40 to 500 whose right edge is
// not on the area's becomes 0 to 500; with pivot 0.5 its origin is 250 and it spans -250..250.
RectFrame ReachingScreenEdges(RectFrame frame, glm::vec2 pivot) {
    Bounds b = BoundsOf(frame.CanvasQuad());
    b.min.x = Carried(b.min.x, frame.layoutArea.min.x, frame.screen.min.x);
    b.min.y = Carried(b.min.y, frame.layoutArea.min.y, frame.screen.min.y);
    b.max.x = Carried(b.max.x, frame.layoutArea.max.x, frame.screen.max.x);
    b.max.y = Carried(b.max.y, frame.layoutArea.max.y, frame.screen.max.y);
    const glm::vec2 size = b.Size();
    frame.toCanvas = glm::mat3(1.0f);
    frame.toCanvas[2] = glm::vec3(b.min + pivot * size, 1.0f);
    frame.min = -pivot * size;
    frame.max = (1.0f - pivot) * size;
    return frame;
}

}  // namespace

RectFrame ChildFrame(const RectFrame& parent, const Object& child) {
    const RectLayout& layout = LayoutOf(child);
    Anchoring anchoring = parent.AnchoringOf(layout);
    glm::vec2 size = anchoring.span + layout.sizeDelta;

    const Transform& t = child.GetTransform();
    glm::vec2 origin = anchoring.reference + glm::vec2(t.LocalPosition());
    // Most elements are not turned: no trigonometry for them.
    const bool turned = t.LocalRotation() != glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    float angle = turned ? glm::radians(t.LocalEulerAngles().z) : 0.0f;
    float cosA = turned ? std::cos(angle) : 1.0f, sinA = turned ? std::sin(angle) : 0.0f;
    glm::vec2 scale(t.LocalScale());
    // The matrix is given by columns: the scaled and turned x axis, the same for y, then the
    // origin. A point is therefore scaled first, then turned, then moved.
    glm::mat3 local(glm::vec3(cosA * scale.x, sinA * scale.x, 0.0f),
                    glm::vec3(-sinA * scale.y, cosA * scale.y, 0.0f), glm::vec3(origin, 1.0f));

    RectFrame frame;
    frame.toCanvas = parent.toCanvas * local;
    // The pivot is the origin of the rect's space: size 120 with pivot 0.25 spans -30..90, so
    // turning and scaling happen about the pivot.
    frame.min = -layout.pivot * size;
    frame.max = (1.0f - layout.pivot) * size;
    frame.pixelsPerUnit = parent.pixelsPerUnit;
    frame.layoutArea = parent.layoutArea;
    frame.screen = parent.screen;
    return layout.reachesScreenEdges ? ReachingScreenEdges(frame, layout.pivot) : frame;
}

std::optional<RectFrame> FrameOf(const Object& object, glm::vec2 screen) {
    // A canvas on the object itself ends the climb, so its own transform and the parents above it
    // are not applied here.
    if (const Canvas* canvas = object.GetComponent<Canvas>()) return canvas->RootFrame(screen);
    if (!object.Parent()) return std::nullopt;
    std::optional<RectFrame> parent = FrameOf(*object.Parent(), screen);
    if (!parent) return std::nullopt;
    return ChildFrame(*parent, object);
}

std::optional<RectFrame> ShownFrameOf(const Object& object, glm::vec2 screen) {
    // Goes all the way to the root, because FrameOf stops at the nearest canvas and would miss a
    // disabled one further up.
    for (const Object* o = &object; o; o = o->Parent()) {
        const Canvas* canvas = o->GetComponent<Canvas>();
        if (canvas && !canvas->Enabled()) return std::nullopt;
    }
    return FrameOf(object, screen);
}

}  // namespace engine
