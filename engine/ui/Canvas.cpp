/*
 * Turns a screen size in pixels into the area, scale and root frame that an interface is laid out
 * with. LayoutArea is the base: Scale measures it against the reference resolution, and Size and
 * RootFrame divide pixels by that scale. Nothing is cached, so each call follows the current safe
 * area and settings, and each one rejects a bad screen size through LayoutArea.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/services/DeviceServices.h"

namespace engine {

void CheckScreenSize(glm::vec2 screen) {
    // Written as a negated test so that NaN, which fails every comparison, is rejected too.
    if (!(screen.x > 0.0f && screen.y > 0.0f)) {
        throw std::invalid_argument(
            fmt::format("screen size {}x{} is not positive on both sides", screen.x, screen.y));
    }
}

void Canvas::SetReferenceResolution(glm::vec2 size) {
    if (!(size.x > 0.0f && size.y > 0.0f)) {
        throw std::invalid_argument(fmt::format(
            "canvas on \"{}\": reference resolution {}x{} is not positive on both sides",
            GetObject().Path(), size.x, size.y));
    }
    // Scale divides by both sides, so only a checked, positive size may be stored.
    m_reference = size;
    InterfaceChanged();
}

void Canvas::SetWidestAspect(float widthOverHeight) {
    if (!(widthOverHeight > 0.0f)) {
        throw std::invalid_argument(
            fmt::format("canvas on \"{}\": widest aspect {} is not positive", GetObject().Path(),
                        widthOverHeight));
    }
    m_widestAspect = widthOverHeight;
    InterfaceChanged();
}

Bounds Canvas::LayoutArea(glm::vec2 screen) const {
    CheckScreenSize(screen);
    const DeviceServices* device = GetEngine().FindDevice();
    const SafeArea safe = device ? device->SafeAreaInsets() : SafeArea{};
    // With y running up from the bottom edge, the bottom inset raises the minimum and the top
    // inset lowers the maximum.
    Bounds area{
        {static_cast<float>(safe.left), static_cast<float>(safe.bottom)},
        {screen.x - static_cast<float>(safe.right), screen.y - static_cast<float>(safe.top)}};
    // A safe area that leaves no room (a bad report) is ignored rather than laying out nothing.
    if (!(area.max.x > area.min.x && area.max.y > area.min.y)) area = {{0.0f, 0.0f}, screen};
    const glm::vec2 size = area.Size();
    // Only the width is ever trimmed. With no insets, a 1920x1080 screen and a widest aspect of
    // 0.5625 allow 607.5 pixels, so 656.25 come off each side.
    if (m_widestAspect > 0.0f && size.x > size.y * m_widestAspect) {
        const float margin = (size.x - size.y * m_widestAspect) / 2.0f;
        area.min.x += margin;
        area.max.x -= margin;
    }
    return area;
}

float Canvas::Scale(glm::vec2 screen) const {
    const glm::vec2 area = LayoutArea(screen).Size();
    // The smaller ratio lets the whole reference fit: an area of 1080x2400 against 1080x1920 gives
    // min(1, 1.25) = 1, leaving spare height.
    return std::min(area.x / m_reference.x, area.y / m_reference.y);
}

glm::vec2 Canvas::Size(glm::vec2 screen) const {
    return screen / Scale(screen);
}

RectFrame Canvas::RootFrame(glm::vec2 screen) const {
    const Bounds area = LayoutArea(screen);
    RectFrame frame;
    frame.pixelsPerUnit = Scale(screen);
    // The area keeps its offset from the screen's corner, so insets and side margins carry over
    // into reference units.
    frame.min = area.min / frame.pixelsPerUnit;
    frame.max = area.max / frame.pixelsPerUnit;
    frame.layoutArea = {frame.min, frame.max};
    frame.screen = {{0.0f, 0.0f}, screen / frame.pixelsPerUnit};
    return frame;
}

}  // namespace engine
