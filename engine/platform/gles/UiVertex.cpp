/*
 * Turns shapes in an element's own space into screen-pixel vertices appended to the caller's list:
 * a quad becomes two triangles, and each triangle's corners go through the element's frame.
 */
#include "engine/platform/gles/UiVertex.h"

#include <cmath>

#include <glm/common.hpp>

#include "engine/ui/RectFrame.h"

namespace engine {

std::array<uint8_t, 4> ColourBytes(const glm::vec4& colour) {
    // Clamped first, since a value over 255 would wrap in a byte; 0.5 gives 127.5, which rounds to
    // 128.
    glm::vec4 c = glm::clamp(colour, 0.0f, 1.0f) * 255.0f;
    return {static_cast<uint8_t>(std::lround(c.r)), static_cast<uint8_t>(std::lround(c.g)),
            static_cast<uint8_t>(std::lround(c.b)), static_cast<uint8_t>(std::lround(c.a))};
}

void AppendTriangle(std::vector<UiVertex>& out, const RectFrame& frame, const UiPoint& a,
                    const UiPoint& b, const UiPoint& c, std::array<uint8_t, 4> colour) {
    for (const UiPoint* p : {&a, &b, &c})
        out.push_back({frame.ToCanvas(p->local) * frame.pixelsPerUnit, p->uv, colour});
}

void AppendQuad(std::vector<UiVertex>& out, const RectFrame& frame, glm::vec2 localMin,
                glm::vec2 localMax, glm::vec2 uvTopLeft, glm::vec2 uvBottomRight,
                std::array<uint8_t, 4> colour) {
    // Local y grows upwards but v grows down the image, so the lowest corner takes the bottom v.
    UiPoint bottomLeft{localMin, {uvTopLeft.x, uvBottomRight.y}};
    UiPoint topLeft{{localMin.x, localMax.y}, uvTopLeft};
    UiPoint topRight{localMax, {uvBottomRight.x, uvTopLeft.y}};
    UiPoint bottomRight{{localMax.x, localMin.y}, uvBottomRight};
    // Both halves share this diagonal and wind the same way, six vertices in all.
    AppendTriangle(out, frame, bottomLeft, topLeft, topRight, colour);
    AppendTriangle(out, frame, bottomLeft, topRight, bottomRight, colour);
}

}  // namespace engine
