#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

struct RectFrame;

// One corner of the interface's triangles: screen pixels (origin bottom-left), texture
// coordinates (v down the image) and a colour in bytes.
struct UiVertex {
    glm::vec2 position{0.0f};
    glm::vec2 uv{0.0f};
    std::array<uint8_t, 4> colour{};
};

std::array<uint8_t, 4> ColourBytes(const glm::vec4& colour);

// A point of an element's own space (canvas units about its pivot) with its uv.
struct UiPoint {
    glm::vec2 local{0.0f};
    glm::vec2 uv{0.0f};
};

// Appends the triangle, or the two triangles of the quad (corners in turn round it),
// mapped from the element's space to the screen.
void AppendTriangle(std::vector<UiVertex>& out, const RectFrame& frame, const UiPoint& a,
                    const UiPoint& b, const UiPoint& c, std::array<uint8_t, 4> colour);
void AppendQuad(std::vector<UiVertex>& out, const RectFrame& frame, glm::vec2 localMin,
                glm::vec2 localMax, glm::vec2 uvTopLeft, glm::vec2 uvBottomRight,
                std::array<uint8_t, 4> colour);

}  // namespace engine
