/*
 * Builds shapes as closures that give a distance to the edge, combines them, and rasterises them
 * with fill(). The closures capture their inputs by value, so a shape can outlive whatever it was
 * built from. fill() trusts the distance at a pixel's centre to skip or fully cover that pixel, so
 * a shape may understate its distance but must not overstate it near the edge.
 */
#include "draw.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace assetgen {

Sdf circle(glm::vec2 centre, float radius) {
    return [=](glm::vec2 p) { return glm::length(p - centre) - radius; };
}

Sdf ring(glm::vec2 centre, float radius, float half_width) {
    return [=](glm::vec2 p) { return std::fabs(glm::length(p - centre) - radius) - half_width; };
}

Sdf rounded_rect(glm::vec2 lo, glm::vec2 hi, float radius) {
    glm::vec2 centre = 0.5f * (lo + hi);
    // The inner box is shrunk by the radius and grown back by the subtraction below, which rounds
    // the corners. For (0,0) to (10,6) with radius 2, half is (3,1); the point (10,3) gives 2 - 2
    // = 0, on the edge. The radius should be at most half the shorter side.
    glm::vec2 half = 0.5f * (hi - lo) - glm::vec2(radius);
    return [=](glm::vec2 p) {
        glm::vec2 q = glm::abs(p - centre) - half;
        return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) -
               radius;
    };
}

Sdf segment(glm::vec2 a, glm::vec2 b, float half_width) {
    return [=](glm::vec2 p) {
        glm::vec2 ab = b - a;
        // Clamping t gives the segment round ends. The points a and b must differ, as their
        // squared distance is the divisor.
        float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
        return glm::length(p - (a + t * ab)) - half_width;
    };
}

Sdf polygon(std::vector<glm::vec2> v) {
    return [v = std::move(v)](glm::vec2 p) {
        // Squared distances are compared, and the one root is taken at the end. The list must not
        // be empty.
        float d = glm::dot(p - v[0], p - v[0]);
        float s = 1.0f;
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
            glm::vec2 e = v[j] - v[i];
            glm::vec2 w = p - v[i];
            glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
            d = std::min(d, glm::dot(b, b));
            // Counts edges crossed by a horizontal ray; an odd count makes the sign negative, in
            // either winding. The y test includes one end of an edge and excludes the other, so a
            // corner shared by two edges is not counted twice.
            bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d);
    };
}

std::vector<glm::vec2> star_points(glm::vec2 centre, float outer, float inner, int tips) {
    std::vector<glm::vec2> pts;
    for (int i = 0; i < 2 * tips; ++i) {
        // Points are half a tip apart: five tips give ten points, 36 degrees each.
        float a = glm::pi<float>() * static_cast<float>(i) / static_cast<float>(tips);
        float r = i % 2 == 0 ? outer : inner;
        pts.push_back(centre + r * glm::vec2(std::sin(a), -std::cos(a)));
    }
    return pts;
}

std::vector<glm::vec2> regular_points(glm::vec2 centre, float radius, int corners, float turn) {
    std::vector<glm::vec2> pts;
    for (int i = 0; i < corners; ++i) {
        float a = turn + glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(corners);
        pts.push_back(centre + radius * glm::vec2(std::sin(a), -std::cos(a)));
    }
    return pts;
}

Sdf mirrored(Sdf shape, glm::vec2 centre, bool flip_x, bool flip_y) {
    return [=](glm::vec2 p) {
        glm::vec2 d = p - centre;
        // A reflection is its own inverse, so reflecting the sample point reflects the shape.
        return shape(centre + glm::vec2(flip_x ? -d.x : d.x, flip_y ? -d.y : d.y));
    };
}

Sdf stretched(Sdf shape, glm::vec2 centre, glm::vec2 factor) {
    // Distances shrink by at most the smallest factor, so scaling by it keeps them
    // a safe bound for the fill's edge test.
    float least = std::min(factor.x, factor.y);
    return [=](glm::vec2 p) { return shape(centre + (p - centre) / factor) * least; };
}

Sdf unite(Sdf a, Sdf b) {
    return [=](glm::vec2 p) { return std::min(a(p), b(p)); };
}

Sdf intersect(Sdf a, Sdf b) {
    return [=](glm::vec2 p) { return std::max(a(p), b(p)); };
}

Sdf subtract(Sdf a, Sdf b) {
    // Negating b swaps its inside and outside, leaving what is in a but not in b.
    return [=](glm::vec2 p) { return std::max(a(p), -b(p)); };
}

void fill(Image& image, const Sdf& shape, glm::vec4 colour) {
    fill(image, shape, [colour](glm::vec2) { return colour; });
}

void fill(Image& image, const Sdf& shape, const Paint& paint) {
    constexpr int kSamples = 4;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            glm::vec2 centre(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            float d = shape(centre);
            float coverage;
            // A pixel's corner is about 0.71 from its centre, so past 0.75 the whole pixel lies on
            // one side of the edge and needs no subsamples.
            if (d > 0.75f) {
                continue;
            } else if (d < -0.75f) {
                coverage = 1.0f;
            } else {
                int inside = 0;
                for (int sy = 0; sy < kSamples; ++sy) {
                    for (int sx = 0; sx < kSamples; ++sx) {
                        glm::vec2 offset((static_cast<float>(sx) + 0.5f) / kSamples - 0.5f,
                                         (static_cast<float>(sy) + 0.5f) / kSamples - 0.5f);
                        if (shape(centre + offset) < 0.0f) ++inside;
                    }
                }
                coverage = static_cast<float>(inside) / (kSamples * kSamples);
            }
            // The paint is evaluated once, at the pixel's centre, even where the edge cuts
            // through; only the coverage is supersampled.
            if (coverage > 0.0f) image.blend(x, y, paint(centre), coverage);
        }
    }
}

}  // namespace assetgen
