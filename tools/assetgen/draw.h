#pragma once

#include <functional>
#include <vector>

#include "image.h"

namespace assetgen {

// A shape as a signed distance in pixels from its edge, negative inside. Shapes
// compose by union, intersection and subtraction and are filled anti-aliased.
using Sdf = std::function<float(glm::vec2)>;
using Paint = std::function<glm::vec4(glm::vec2)>;

Sdf circle(glm::vec2 centre, float radius);
Sdf ring(glm::vec2 centre, float radius, float half_width);
Sdf rounded_rect(glm::vec2 lo, glm::vec2 hi, float radius);
Sdf segment(glm::vec2 a, glm::vec2 b, float half_width);
Sdf polygon(std::vector<glm::vec2> points);
// Points of a regular polygon or star (alternating radii) around `centre`,
// starting straight up (towards row 0).
std::vector<glm::vec2> star_points(glm::vec2 centre, float outer, float inner, int tips);
std::vector<glm::vec2> regular_points(glm::vec2 centre, float radius, int corners, float turn = 0);

// The shape reflected through `centre` horizontally and/or vertically.
Sdf mirrored(Sdf shape, glm::vec2 centre, bool flip_x, bool flip_y);

// The shape stretched about `centre` by `factor` (each at least 1).
Sdf stretched(Sdf shape, glm::vec2 centre, glm::vec2 factor);

Sdf unite(Sdf a, Sdf b);
Sdf intersect(Sdf a, Sdf b);
Sdf subtract(Sdf a, Sdf b);

// Covers the shape with a colour or a colour per point; edge pixels are
// supersampled 4x4 so outlines come out smooth.
void fill(Image& image, const Sdf& shape, glm::vec4 colour);
void fill(Image& image, const Sdf& shape, const Paint& paint);

}  // namespace assetgen
