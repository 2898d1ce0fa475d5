#include "engine/physics/Overlap.h"

namespace engine {

namespace {

// GJK on the cores: the shapes overlap when the cores lie within the sum of the radii.
// It walks a simplex of points of the Minkowski difference A - B towards the origin; the
// distance between the cores is the distance from the origin to that difference.

// Enough for boxes; a run out of steps happens only on float noise near touching.
constexpr int kMaxIterations = 32;
// Stop once a step brings the estimate no closer than this fraction.
constexpr float kConvergence = 1e-6f;

struct Simplex {
    std::array<glm::vec3, 4> points;
    int size = 0;
};

float LengthSquared(const glm::vec3& v) {
    return glm::dot(v, v);
}

// The Closest* functions return the point of the simplex's hull nearest the origin and
// keep in the simplex only the vertices whose hull holds that point.

glm::vec3 ClosestOnSegment(Simplex& s) {
    const glm::vec3 a = s.points[0], b = s.points[1];
    const glm::vec3 ab = b - a;
    const float t = -glm::dot(a, ab);
    const float length2 = LengthSquared(ab);
    if (t <= 0.0f) {
        s = {{a}, 1};
        return a;
    }
    if (t >= length2) {
        s = {{b}, 1};
        return b;
    }
    return a + ab * (t / length2);
}

// The Voronoi regions of the triangle's vertices, edges and face, in turn.
glm::vec3 ClosestOnTriangle(Simplex& s) {
    const glm::vec3 a = s.points[0], b = s.points[1], c = s.points[2];
    const glm::vec3 ab = b - a, ac = c - a;
    const float d1 = -glm::dot(ab, a), d2 = -glm::dot(ac, a);
    if (d1 <= 0.0f && d2 <= 0.0f) {
        s = {{a}, 1};
        return a;
    }
    const float d3 = -glm::dot(ab, b), d4 = -glm::dot(ac, b);
    if (d3 >= 0.0f && d4 <= d3) {
        s = {{b}, 1};
        return b;
    }
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) {
        s = {{a, b}, 2};
        return a + ab * (d1 / (d1 - d3));
    }
    const float d5 = -glm::dot(ab, c), d6 = -glm::dot(ac, c);
    if (d6 >= 0.0f && d5 <= d6) {
        s = {{c}, 1};
        return c;
    }
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) {
        s = {{a, c}, 2};
        return a + ac * (d2 / (d2 - d6));
    }
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && d4 - d3 >= 0.0f && d5 - d6 >= 0.0f) {
        s = {{b, c}, 2};
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    }
    // Inside the face. A flat triangle never gets here: its third point would have
    // brought no progress.
    const float sum = va + vb + vc;
    return a + ab * (vb / sum) + ac * (vc / sum);
}

// Whether the origin and `opposite` lie on different sides of the plane of a, b, c. A
// flat tetrahedron never forms: its fourth point would have brought no progress.
bool OriginOutside(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                   const glm::vec3& opposite) {
    const glm::vec3 n = glm::cross(b - a, c - a);
    return glm::dot(a, n) * glm::dot(opposite - a, n) > 0.0f;
}

// Returns false when the origin lies inside the tetrahedron.
bool ClosestOnTetrahedron(Simplex& s, glm::vec3& closest) {
    const glm::vec3 a = s.points[0], b = s.points[1], c = s.points[2], d = s.points[3];
    const std::array<std::array<glm::vec3, 4>, 4> faces{{
        {a, b, c, d},
        {a, c, d, b},
        {a, d, b, c},
        {b, d, c, a},
    }};
    bool outside = false;
    float best = 0.0f;
    for (const auto& f : faces) {
        if (!OriginOutside(f[0], f[1], f[2], f[3])) continue;
        Simplex face{{f[0], f[1], f[2]}, 3};
        const glm::vec3 p = ClosestOnTriangle(face);
        if (!outside || LengthSquared(p) < best) {
            outside = true;
            best = LengthSquared(p);
            closest = p;
            s = face;
        }
    }
    return outside;
}

// Returns false when the origin lies inside the simplex.
bool Reduce(Simplex& s, glm::vec3& closest) {
    switch (s.size) {
        case 1:
            closest = s.points[0];
            return true;
        case 2:
            closest = ClosestOnSegment(s);
            return true;
        case 3:
            closest = ClosestOnTriangle(s);
            return true;
        default:
            return ClosestOnTetrahedron(s, closest);
    }
}

bool CoresWithin(const WorldShape& a, const WorldShape& b, float reach) {
    // Relative to b's centre, so far-off coordinates lose no precision in the differences.
    const glm::vec3 offset = a.center - b.center;
    const float reach2 = reach * reach;
    glm::vec3 v = offset;  // both centres lie in their cores, so this is a point of A - B
    Simplex s;
    for (int i = 0; i < kMaxIterations; ++i) {
        const float vv = LengthSquared(v);
        if (vv <= reach2) return true;
        const glm::vec3 w = offset + a.CoreSupport(-v) - b.CoreSupport(v);
        const float vw = glm::dot(v, w);
        // All of A - B lies at least vw / |v| from the origin.
        if (vw > 0.0f && vw * vw > reach2 * vv) return false;
        if (vv - vw <= kConvergence * vv) return false;
        s.points[s.size++] = w;
        if (!Reduce(s, v)) return true;
    }
    return LengthSquared(v) <= reach2;
}

}  // namespace

bool Overlap(const WorldShape& a, const WorldShape& b) {
    return CoresWithin(a, b, a.radius + b.radius + kTouchDistance);
}

}  // namespace engine
