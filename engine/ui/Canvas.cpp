#include "engine/ui/Canvas.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/Object.h"

namespace engine {

void CheckScreenSize(glm::vec2 screen) {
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
    m_reference = size;
}

float Canvas::Scale(glm::vec2 screen) const {
    CheckScreenSize(screen);
    return std::min(screen.x / m_reference.x, screen.y / m_reference.y);
}

glm::vec2 Canvas::Size(glm::vec2 screen) const {
    return screen / Scale(screen);
}

RectFrame Canvas::RootFrame(glm::vec2 screen) const {
    RectFrame frame;
    frame.pixelsPerUnit = Scale(screen);
    frame.max = screen / frame.pixelsPerUnit;
    return frame;
}

}  // namespace engine
