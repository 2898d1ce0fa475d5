#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/platform/gles/UiVertex.h"

namespace engine {

class Image;
struct RectFrame;

// The 9-slice border of an interface image in its texture's pixels (left, top, right,
// bottom). One texture pixel covers one canvas unit; borders that do not fit the rect
// shrink together.
struct SliceBorder {
    glm::vec4 pixels{0.0f};
    bool Any() const { return pixels != glm::vec4(0.0f); }
};

// Appends the triangles of an image over its rect in `colour`: the whole texture for a
// simple image (and for a sliced one without a border), nine stretched pieces for a
// sliced one, and the shown part of a filled one, turning clockwise from its origin for
// a radial fill.
void AppendImage(std::vector<UiVertex>& out, const Image& image, const RectFrame& frame,
                 const glm::vec4& colour, const SliceBorder& border, glm::ivec2 textureSize);

}  // namespace engine
