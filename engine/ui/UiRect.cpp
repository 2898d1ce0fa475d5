/*
 * Checks and stores a rect's layout, and answers where the rect lies for the screen size passed
 * in. Setters check before they store, so a throw leaves the layout as it was. Setting a size or a
 * screen position works backwards from the parent's frame, so both need a canvas above the object
 * and fit the screen size given.
 */
#include "engine/ui/UiRect.h"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

// Both ends count as inside; NaN fails the comparisons and is refused.
bool InUnitRange(glm::vec2 v) {
    return v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f;
}

}  // namespace

void UiRect::SetAnchors(glm::vec2 min, glm::vec2 max) {
    // Equal anchors pass: min and max may meet in a point or a line.
    if (!InUnitRange(min) || !InUnitRange(max) || min.x > max.x || min.y > max.y) {
        throw std::invalid_argument(fmt::format(
            "UiRect on \"{}\": anchors ({}, {})..({}, {}) must lie in 0..1 with min <= max",
            GetObject().Path(), min.x, min.y, max.x, max.y));
    }
    m_layout.anchorMin = min;
    m_layout.anchorMax = max;
    InterfaceChanged();
}

void UiRect::SetPivot(glm::vec2 pivot) {
    if (!InUnitRange(pivot)) {
        throw std::invalid_argument(fmt::format("UiRect on \"{}\": pivot ({}, {}) must lie in 0..1",
                                                GetObject().Path(), pivot.x, pivot.y));
    }
    m_layout.pivot = pivot;
    InterfaceChanged();
}

RectFrame UiRect::Frame(glm::vec2 screen) const {
    std::optional<RectFrame> frame = FrameOf(GetObject(), screen);
    if (!frame) {
        throw std::logic_error(
            fmt::format("UiRect on \"{}\" is not under a canvas", GetObject().Path()));
    }
    return *frame;
}

RectFrame UiRect::ParentFrame(glm::vec2 screen) const {
    const Object& object = GetObject();
    // Checked first, since a canvas nested in another does have a parent frame, but not one that
    // places it.
    if (object.GetComponent<Canvas>()) {
        throw std::logic_error(fmt::format(
            "UiRect on \"{}\" sits on a canvas, whose rect the screen sets", object.Path()));
    }
    std::optional<RectFrame> parent =
        object.Parent() ? FrameOf(*object.Parent(), screen) : std::nullopt;
    if (!parent) {
        throw std::logic_error(
            fmt::format("UiRect on \"{}\" is not under a canvas", object.Path()));
    }
    return *parent;
}

void UiRect::SetSizeAlong(int axis, float size, glm::vec2 screen) {
    if (!(size >= 0.0f)) {
        throw std::invalid_argument(fmt::format("UiRect on \"{}\": {} {} must be zero or more",
                                                GetObject().Path(), axis == 0 ? "width" : "height",
                                                size));
    }
    // The span is what the anchors alone give the rect, and the size delta is added to it: for a
    // width of 200 over a span of 300 the delta becomes -100. Anchors set apart make the span
    // follow the parent, so the size holds for this screen only.
    Anchoring anchoring = ParentFrame(screen).AnchoringOf(m_layout);
    m_layout.sizeDelta[axis] = size - anchoring.span[axis];
    InterfaceChanged();
}

glm::vec2 UiRect::PivotScreenPosition(glm::vec2 screen) const {
    RectFrame frame = Frame(screen);
    // The pivot is the origin of the frame's own coordinates, so zero maps to it.
    return frame.ToCanvas(glm::vec2(0.0f)) * frame.pixelsPerUnit;
}

void UiRect::SetPivotScreenPosition(glm::vec2 screenPoint, glm::vec2 screen) {
    RectFrame parent = ParentFrame(screen);
    // Pixels become canvas units before the parent's transform is undone; a parent scaled to
    // nothing on an axis has no inverse.
    std::optional<glm::vec2> local = parent.FromCanvas(screenPoint / parent.pixelsPerUnit);
    if (!local) {
        throw std::logic_error(fmt::format(
            "UiRect on \"{}\" cannot be placed: its parent is scaled flat", GetObject().Path()));
    }
    Transform& t = GetObject().GetTransform();
    // Local position counts from the anchors' reference point: a target at 50 with the reference
    // at 20 gives 30.
    glm::vec2 position = *local - parent.AnchoringOf(m_layout).reference;
    t.SetLocalPosition({position, t.LocalPosition().z});
}

}  // namespace engine
