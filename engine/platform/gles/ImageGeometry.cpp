/*
 * Turns one interface image into coloured, textured triangles appended to the caller's vector. The
 * image's type picks the route: a filled image becomes a cropped strip or a fan around the centre,
 * a sliced one with a border becomes a grid of up to nine quads, and the rest become a single
 * quad. Positions are worked out in the rect's own space with y up, while texture v runs down, so
 * each route flips v on the way.
 */
#include "engine/platform/gles/ImageGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/ui/Image.h"
#include "engine/ui/RectFrame.h"

namespace engine {

namespace {

using Colour = std::array<uint8_t, 4>;

// Texture coordinates of a point given as fractions of the rect (y up).
glm::vec2 UvAt(glm::vec2 fraction) {
    return {fraction.x, 1.0f - fraction.y};
}

// Draws the part of the rect between two corners given as fractions of it, lower left and upper
// right, with the matching part of the texture. From (0, 0) to (0.25, 1) on a rect 200 wide covers
// the left 50 units with u from 0 to 0.25, so the picture is cropped, not squeezed.
void AppendPart(std::vector<UiVertex>& out, const RectFrame& frame, glm::vec2 from, glm::vec2 to,
                Colour colour) {
    glm::vec2 size = frame.Size();
    AppendQuad(out, frame, frame.min + from * size, frame.min + to * size, UvAt({from.x, to.y}),
               UvAt({to.x, from.y}), colour);
}

void AppendSliced(std::vector<UiVertex>& out, const RectFrame& frame, const SliceBorder& border,
                  glm::vec2 texture, Colour colour) {
    glm::vec2 size = frame.Size();
    float left = border.pixels.x, top = border.pixels.y;
    float right = border.pixels.z, bottom = border.pixels.w;
    // Each axis shrinks by itself. Borders of 30 and 30 on a rect 40 wide scale by 40 / 60, so
    // each takes 20 and nothing is left for the middle. When they fit, the factor is 1, which also
    // avoids dividing by a zero sum.
    float shrinkX = left + right > size.x ? size.x / (left + right) : 1.0f;
    float shrinkY = top + bottom > size.y ? size.y / (top + bottom) : 1.0f;
    const std::array<float, 4> xs{frame.min.x, frame.min.x + left * shrinkX,
                                  frame.max.x - right * shrinkX, frame.max.x};
    const std::array<float, 4> ys{frame.min.y, frame.min.y + bottom * shrinkY,
                                  frame.max.y - top * shrinkY, frame.max.y};
    // Texture cuts use the unshrunk borders, so a border that had to shrink is squashed and not
    // cut off. A left border of 16 in a texture 64 wide cuts at u = 0.25. Both texture sides must
    // be above zero.
    const std::array<float, 4> us{0.0f, left / texture.x, 1.0f - right / texture.x, 1.0f};
    // Listed from the bottom edge up to match ys, hence falling from 1 to 0.
    const std::array<float, 4> vs{1.0f, 1.0f - bottom / texture.y, top / texture.y, 0.0f};
    for (size_t row = 0; row < 3; ++row) {
        for (size_t column = 0; column < 3; ++column) {
            // A side without a border, or a middle squeezed out by shrinking, leaves a strip with
            // no area.
            if (xs[column + 1] <= xs[column] || ys[row + 1] <= ys[row]) continue;
            AppendQuad(out, frame, {xs[column], ys[row]}, {xs[column + 1], ys[row + 1]},
                       {us[column], vs[row + 1]}, {us[column + 1], vs[row]}, colour);
        }
    }
}

// Where a radial fill starts, as an angle (radians, anticlockwise from the right).
float StartAngle(FillOrigin origin) {
    switch (origin) {
        case FillOrigin::Right:
            return 0.0f;
        case FillOrigin::Top:
            return glm::half_pi<float>();
        case FillOrigin::Left:
            return glm::pi<float>();
        case FillOrigin::Bottom:
            break;
    }
    return -glm::half_pi<float>();
}

// A fan from the centre to the rect's edge, from the start angle clockwise through the
// corners it passes.
void AppendRadial(std::vector<UiVertex>& out, const RectFrame& frame, FillOrigin origin,
                  float amount, Colour colour) {
    const float start = StartAngle(origin);
    // Clockwise means a falling angle: a quarter fill from the top runs from 90 degrees down to 0.
    const float end = start - amount * glm::two_pi<float>();
    // On the edge of the square -1..1 that the rect stretches to.
    auto edgePoint = [&](float angle) {
        glm::vec2 d(std::cos(angle), std::sin(angle));
        // Dividing by the larger component pushes the point from the unit circle out to the
        // square. At 45 degrees (0.71, 0.71) becomes (1, 1), the rect's top right corner. Sine and
        // cosine are never both zero, so the divisor is not either.
        glm::vec2 q = d / std::max(std::fabs(d.x), std::fabs(d.y));
        glm::vec2 fraction = 0.5f + 0.5f * q;
        return UiPoint{frame.min + fraction * frame.Size(), UvAt(fraction)};
    };
    const UiPoint centre{(frame.min + frame.max) * 0.5f, UvAt({0.5f, 0.5f})};
    constexpr float kQuarter = glm::half_pi<float>();
    constexpr float kFirstCorner = glm::quarter_pi<float>();
    UiPoint previous = edgePoint(start);
    // Corners strictly inside the sweep, met in decreasing angle.
    float corner = kFirstCorner + kQuarter * std::floor((start - kFirstCorner) / kQuarter);
    // The rounding gives the nearest corner at or below the start, 45 degrees for a start at 90. A
    // start exactly on a corner would yield a triangle with no area, so it moves on to the next.
    if (corner >= start) corner -= kQuarter;
    // Half a turn from the top ends at -90 degrees and passes the corners at 45 and -45, giving
    // two triangles here and a third after the loop to reach the end angle.
    for (; corner > end; corner -= kQuarter) {
        UiPoint next = edgePoint(corner);
        AppendTriangle(out, frame, centre, previous, next, colour);
        previous = next;
    }
    AppendTriangle(out, frame, centre, previous, edgePoint(end), colour);
}

void AppendFilled(std::vector<UiVertex>& out, const Image& image, const RectFrame& frame,
                  Colour colour) {
    const float amount = image.FillAmount();
    if (amount <= 0.0f) return;
    switch (image.Method()) {
        case FillMethod::Horizontal:
            // Any origin other than Right fills from the left, even one meant for another method;
            // the vertical case likewise treats all but Top as Bottom.
            if (image.Origin() == FillOrigin::Right) {
                AppendPart(out, frame, {1.0f - amount, 0.0f}, {1.0f, 1.0f}, colour);
            } else {
                AppendPart(out, frame, {0.0f, 0.0f}, {amount, 1.0f}, colour);
            }
            return;
        case FillMethod::Vertical:
            if (image.Origin() == FillOrigin::Top) {
                AppendPart(out, frame, {0.0f, 1.0f - amount}, {1.0f, 1.0f}, colour);
            } else {
                AppendPart(out, frame, {0.0f, 0.0f}, {1.0f, amount}, colour);
            }
            return;
        case FillMethod::Radial360:
            // A full turn is just the whole rect, so one quad replaces the five triangles the fan
            // would take.
            if (amount >= 1.0f) {
                AppendPart(out, frame, {0.0f, 0.0f}, {1.0f, 1.0f}, colour);
            } else {
                AppendRadial(out, frame, image.Origin(), amount, colour);
            }
            return;
    }
}

}  // namespace

void AppendImage(std::vector<UiVertex>& out, const Image& image, const RectFrame& frame,
                 const glm::vec4& colour, const SliceBorder& border, glm::ivec2 textureSize) {
    Colour bytes = ColourBytes(colour);
    switch (image.Type()) {
        case ImageType::Filled:
            AppendFilled(out, image, frame, bytes);
            return;
        case ImageType::Sliced:
            // Without a border there is nothing to slice, and the image falls through to the
            // single quad below.
            if (border.Any()) {
                AppendSliced(out, frame, border, glm::vec2(textureSize), bytes);
                return;
            }
            break;
        case ImageType::Simple:
            break;
    }
    AppendPart(out, frame, {0.0f, 0.0f}, {1.0f, 1.0f}, bytes);
}

}  // namespace engine
