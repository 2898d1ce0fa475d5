/*
 * Compares engine::Overlap with slower reference calculations on random spheres, boxes and
 * capsules, and checks the exact point of touching far from the origin. For each pair of shape
 * kinds, RandomShapes makes the shapes and a reference function returns a signed gap, negative
 * when they overlap. Only the sign of that gap is compared, in both argument orders, and pairs too
 * close to touching are skipped. The random numbers come from one generator with a fixed seed, so
 * the order of the draws decides which shapes are tested.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Overlap.h"

using engine::WorldShape;

namespace {

// Random shapes checked against plain geometry: the distance from a point to a box or a
// segment, a separating-axis search for two boxes, and the segment of a capsule sampled
// finely. Cases within `band` of touching are left out, where the references and the
// touch allowance may differ.
class RandomShapes {
public:
    float Uniform(float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(m_rng);
    }
    glm::vec3 Point(float extent) {
        // The braces guarantee that x, y and z are drawn in that order; a call with parentheses
        // would leave the order to the compiler.
        return {Uniform(-extent, extent), Uniform(-extent, extent), Uniform(-extent, extent)};
    }
    glm::quat Rotation() {
        glm::vec4 q;
        // Draws are repeated until the point lies inside the unit ball, which makes the directions
        // even instead of favouring the corners of the cube. Points closer than 0.1 to the centre
        // are refused too, as they normalise poorly.
        do {
            q = {Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1)};
        } while (glm::dot(q, q) < 1e-2f || glm::dot(q, q) > 1.0f);
        return glm::normalize(glm::quat(q.w, q.x, q.y, q.z));
    }
    WorldShape Box() {
        // One rotation for all three axes keeps them at right angles. The length of an axis is
        // half the box's size in that direction.
        const glm::quat r = Rotation();
        return {Point(2),
                {r * glm::vec3(Uniform(0.1f, 1.5f), 0, 0), r * glm::vec3(0, Uniform(0.1f, 1.5f), 0),
                 r * glm::vec3(0, 0, Uniform(0.1f, 1.5f))}};
    }
    WorldShape Sphere() { return {Point(2), {}, Uniform(0.1f, 1.5f)}; }
    WorldShape Capsule() {
        // The single axis runs from the centre to one end of the inner segment; the radius is
        // added around it.
        return {Point(2), {Rotation() * glm::vec3(0, Uniform(0.1f, 2.0f), 0)}, Uniform(0.1f, 1.0f)};
    }

private:
    std::mt19937 m_rng{20240611};
};

float PointToSegment(const glm::vec3& p, const WorldShape& capsule) {
    const glm::vec3 a = capsule.center - capsule.axes[0], ab = 2.0f * capsule.axes[0];
    // Clamping keeps the nearest point on the segment. For a segment from y = -1 to y = 1 and a
    // point at y = 3, the raw value is 8 / 4 = 2, cut to 1, so the distance is measured from the
    // end and is 2. The radius is left for the caller to subtract.
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + t * ab));
}

float PointToBox(const glm::vec3& p, const WorldShape& box) {
    float outside2 = 0.0f;
    for (const glm::vec3& axis : box.axes) {
        const float half = glm::length(axis);
        const float along = glm::dot(p - box.center, axis / half);
        // Zero while the point is within the box along this axis, so a point inside gives 0 and
        // not a depth. With half sizes of 1, an offset of (4, 5, 0) exceeds by 3, 4 and 0, which
        // gives 5.
        const float beyond = std::max(std::fabs(along) - half, 0.0f);
        outside2 += beyond * beyond;
    }
    return std::sqrt(outside2);
}

// The distance from the capsule's segment to a shape, by samples 1/2000 of it apart.
float SegmentTo(const WorldShape& capsule, const std::function<float(const glm::vec3&)>& to) {
    float best = INFINITY;
    for (int i = 0; i <= 2000; ++i) {
        // Runs from -1 to 1 in 2001 samples. The longest segment measures 4, so samples are at
        // most 0.002 apart and the result is at most 0.001 too large, well within the 5e-3 band
        // used for capsules.
        const float t = -1.0f + i / 1000.0f;
        best = std::min(best, to(capsule.center + t * capsule.axes[0]));
    }
    return best;
}

// The largest gap between the boxes' projections on the 15 candidate axes: positive only
// when the boxes are apart.
float SeparatingGap(const WorldShape& a, const WorldShape& b) {
    std::vector<glm::vec3> axes(a.axes.begin(), a.axes.end());
    axes.insert(axes.end(), b.axes.begin(), b.axes.end());
    for (const glm::vec3& u : a.axes) {
        for (const glm::vec3& v : b.axes)
            axes.push_back(glm::cross(u, v));
    }
    float gap = -INFINITY;
    for (const glm::vec3& axis : axes) {
        // Nearly parallel edges give a cross product close to zero, which has no usable direction.
        // Their separation is covered by the face axes.
        if (glm::dot(axis, axis) < 1e-8f) continue;
        const glm::vec3 n = glm::normalize(axis);
        float reach = 0.0f;
        for (const glm::vec3& u : a.axes)
            reach += std::fabs(glm::dot(u, n));
        for (const glm::vec3& v : b.axes)
            reach += std::fabs(glm::dot(v, n));
        // Distance of the centres along the axis less both half widths: two boxes with half size
        // 0.5 and centres 1.2 apart along x give 1.2 - 1.0 = 0.2. One positive axis is enough to
        // prove them apart, hence the maximum.
        gap = std::max(gap, std::fabs(glm::dot(b.center - a.center, n)) - reach);
    }
    return gap;
}

struct PairKind {
    const char* name;
    // Filled with member functions of RandomShapes, which std::function calls on the generator
    // passed in.
    std::function<WorldShape(RandomShapes&)> a, b;
    // Signed: below 0 when the shapes overlap.
    std::function<float(const WorldShape&, const WorldShape&)> gap;
    float band;
};

TEST(Overlap, AgreesWithPlainGeometryOnRandomShapes) {
    const PairKind kinds[] = {
        {"sphere-sphere", &RandomShapes::Sphere, &RandomShapes::Sphere,
         [](const WorldShape& a, const WorldShape& b) {
             return glm::length(a.center - b.center) - a.radius - b.radius;
         },
         1e-3f},
        {"box-sphere", &RandomShapes::Box, &RandomShapes::Sphere,
         [](const WorldShape& box, const WorldShape& s) {
             return PointToBox(s.center, box) - s.radius;
         },
         1e-3f},
        {"capsule-sphere", &RandomShapes::Capsule, &RandomShapes::Sphere,
         [](const WorldShape& c, const WorldShape& s) {
             return PointToSegment(s.center, c) - c.radius - s.radius;
         },
         1e-3f},
        {"box-box", &RandomShapes::Box, &RandomShapes::Box, SeparatingGap, 1e-3f},
        {"capsule-box", &RandomShapes::Capsule, &RandomShapes::Box,
         [](const WorldShape& c, const WorldShape& box) {
             return SegmentTo(c, [&](const glm::vec3& p) { return PointToBox(p, box); }) - c.radius;
         },
         5e-3f},
        {"capsule-capsule", &RandomShapes::Capsule, &RandomShapes::Capsule,
         [](const WorldShape& a, const WorldShape& b) {
             return SegmentTo(a, [&](const glm::vec3& p) { return PointToSegment(p, b); }) -
                    a.radius - b.radius;
         },
         5e-3f},
    };
    // Shared by all kinds, so adding or reordering a kind changes the shapes that later kinds
    // receive.
    RandomShapes random;
    for (const PairKind& kind : kinds) {
        int overlapping = 0, apart = 0;
        for (int i = 0; i < 2000; ++i) {
            const WorldShape a = kind.a(random), b = kind.b(random);
            const float gap = kind.gap(a, b);
            if (std::fabs(gap) < kind.band) continue;
            (gap < 0 ? overlapping : apart)++;
            // Stops at the first disagreement and names the kind and the case, which the fixed
            // seed makes repeatable.
            ASSERT_EQ(engine::Overlap(a, b), gap < 0) << kind.name << " case " << i;
            ASSERT_EQ(engine::Overlap(b, a), gap < 0) << kind.name << " case " << i << " swapped";
        }
        // Both outcomes well represented, or the comparison proves little.
        EXPECT_GT(overlapping, 200) << kind.name;
        EXPECT_GT(apart, 200) << kind.name;
    }
}

// Far down the track positions are large; the test works relative to the shapes.
TEST(Overlap, TouchingIsExactFarFromTheOrigin) {
    // Floats near 450 are about 0.00003 apart, still fine enough to tell offsets that differ by
    // 0.001.
    const glm::vec3 far{3.0f, 1.5f, 450.0f};
    const WorldShape box{far,
                         {glm::vec3(0.5f, 0, 0), glm::vec3(0, 0.5f, 0), glm::vec3(0, 0, 0.5f)}};
    // The box reaches 0.5 and the sphere's radius is 0.5, so they touch at an offset of exactly
    // 1.0, and touching counts as overlap.
    for (auto [offset, overlap] :
         {std::pair{0.999f, true}, std::pair{1.0f, true}, std::pair{1.001f, false}}) {
        const WorldShape sphere{far + glm::vec3(0, 0, offset), {}, 0.5f};
        EXPECT_EQ(engine::Overlap(box, sphere), overlap) << offset;
    }
}

}  // namespace
