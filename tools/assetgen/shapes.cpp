/*
 * Turns a few parameters into closed triangle meshes: lofted bodies, wing-like panels, tubes,
 * boxes, prisms and tori. Each function computes points on the surface and hands every face to
 * Mesh along with a point inside the solid, or inside the segment the face belongs to. Strips
 * round a section run their index up to the full count instead of wrapping it, so that texture
 * coordinates reach the far edge at the seam. The functions share no state.
 */
#include "shapes.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

namespace assetgen {

namespace {

constexpr float kTau = glm::two_pi<float>();

// A fractional power of a negative number is NaN, so the power is taken of the magnitude and the
// sign put back.
float signed_pow(float v, float e) {
    return std::copysign(std::pow(std::fabs(v), e), v);
}

// Angle 0 is the top and a quarter turn is +x. The exponent goes from 1 (ellipse) to 0.3: at 45
// degrees a squareness of 1 reaches 0.71^0.3 = 0.90 of each half extent instead of 0.71.
glm::vec2 ring_point(const Ring& r, float angle) {
    // Smaller exponents push the superellipse towards its bounding box.
    float e = 1.0f - 0.7f * r.squareness;
    return r.centre +
           r.radius * glm::vec2(signed_pow(std::sin(angle), e), signed_pow(std::cos(angle), e));
}

glm::vec2 rect_point(glm::vec4 rect, float u, float v) {
    return {rect.x + (rect.z - rect.x) * u, rect.y + (rect.w - rect.y) * v};
}

// Airfoil outline as (chord fraction, thickness fraction), once round the section.
constexpr glm::vec2 kAirfoil[] = {{0.0f, 0.0f}, {0.2f, 1.0f},  {0.6f, 0.7f},
                                  {1.0f, 0.0f}, {0.6f, -0.5f}, {0.2f, -0.8f}};
// Has to match the length of kAirfoil, as the loops in panel() wrap by it.
constexpr int kAirfoilPoints = 6;

glm::vec3 station_point(const Station& s, glm::vec2 f) {
    return s.leading_edge + f.x * s.chord + f.y * s.up;
}

// At 40 percent of the chord the section is thick both above and below the chord line, so this
// point is well inside it and can serve as the hub of the end caps.
constexpr float kCentreChord = 0.4f;

glm::vec3 station_centre(const Station& s) {
    return s.leading_edge + kCentreChord * s.chord;
}

}  // namespace

// Needs at least two rings, because the caps look at the neighbour of each end ring.
Mesh loft(const std::vector<Ring>& rings, int sides, glm::vec4 uv_rect) {
    Mesh m;
    float z_nose = std::max(rings.front().z, rings.back().z);
    float z_tail = std::min(rings.front().z, rings.back().z);
    // The lower bound avoids a division by zero when all the rings share one z.
    float length = std::max(z_nose - z_tail, 1e-6f);
    auto point = [&](const Ring& r, int k) {
        glm::vec2 p = ring_point(r, kTau * static_cast<float>(k) / static_cast<float>(sides));
        return glm::vec3(p, r.z);
    };
    auto uv = [&](const Ring& r, int k) {
        return rect_point(uv_rect, (z_nose - r.z) / length,
                          static_cast<float>(k) / static_cast<float>(sides));
    };
    auto centre = [](const Ring& r) { return glm::vec3(r.centre, r.z); };
    for (size_t i = 0; i + 1 < rings.size(); ++i) {
        const Ring &r0 = rings[i], &r1 = rings[i + 1];
        glm::vec3 inside = 0.5f * (centre(r0) + centre(r1));
        for (int k = 0; k < sides; ++k) {
            m.add_quad(point(r0, k), point(r1, k), point(r1, k + 1), point(r0, k + 1), inside,
                       uv(r0, k), uv(r1, k), uv(r1, k + 1), uv(r0, k + 1));
        }
    }
    auto cap = [&](const Ring& end, const Ring& next) {
        // An end ring without extent is already a closed point, so a cap would only add empty
        // triangles.
        if (end.radius.x <= 0.0f || end.radius.y <= 0.0f) return;
        // The hub of the cap takes the texture a quarter of the way round, on the +x side, rather
        // than a point of its own.
        glm::vec2 mid_uv = uv(end, sides / 4);
        for (int k = 0; k < sides; ++k) {
            // The end's own centre lies in the plane of the cap, so the neighbouring ring's centre
            // serves as the inside point.
            m.add_triangle(centre(end), point(end, k), point(end, k + 1), centre(next), mid_uv,
                           uv(end, k), uv(end, k + 1));
        }
    };
    cap(rings.front(), rings[1]);
    cap(rings.back(), rings[rings.size() - 2]);
    return m;
}

// Needs at least two stations. Neighbouring sections are joined edge by edge, and the last airfoil
// point wraps to the leading edge.
Mesh panel(const std::vector<Station>& stations) {
    Mesh m;
    for (size_t i = 0; i + 1 < stations.size(); ++i) {
        const Station &s0 = stations[i], &s1 = stations[i + 1];
        glm::vec3 inside = 0.5f * (station_centre(s0) + station_centre(s1));
        for (int k = 0; k < kAirfoilPoints; ++k) {
            glm::vec2 f0 = kAirfoil[k], f1 = kAirfoil[(k + 1) % kAirfoilPoints];
            m.add_quad(station_point(s0, f0), station_point(s1, f0), station_point(s1, f1),
                       station_point(s0, f1), inside, {0.0f, f0.x}, {0.0f, f0.x}, {0.0f, f1.x},
                       {0.0f, f1.x});
        }
    }
    auto cap = [&](const Station& end, const Station& next) {
        for (int k = 0; k < kAirfoilPoints; ++k) {
            glm::vec2 f0 = kAirfoil[k], f1 = kAirfoil[(k + 1) % kAirfoilPoints];
            m.add_triangle(station_centre(end), station_point(end, f0), station_point(end, f1),
                           station_centre(next), {0.0f, kCentreChord}, {0.0f, f0.x}, {0.0f, f1.x});
        }
    };
    cap(stations.front(), stations[1]);
    cap(stations.back(), stations[stations.size() - 2]);
    return m;
}

// The ends must differ, or the axis cannot be normalised. Corner 0 lies along up, which is +y for
// a tube along +z, and roll turns the corners from there; with few sides it decides where the
// edges fall.
Mesh tube(glm::vec3 a, glm::vec3 b, float ra, float rb, int sides, float roll) {
    Mesh m;
    glm::vec3 axis = glm::normalize(b - a);
    // The helper must not be parallel to the axis, or the cross product vanishes. Within about 26
    // degrees of vertical, x takes over from y.
    glm::vec3 helper = std::fabs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    glm::vec3 side = glm::normalize(glm::cross(helper, axis));
    glm::vec3 up = glm::cross(axis, side);
    auto dir = [&](int k) {
        float t = roll + kTau * static_cast<float>(k) / static_cast<float>(sides);
        return std::cos(t) * up + std::sin(t) * side;
    };
    glm::vec3 mid = 0.5f * (a + b);
    for (int k = 0; k < sides; ++k) {
        float u0 = static_cast<float>(k) / static_cast<float>(sides);
        float u1 = static_cast<float>(k + 1) / static_cast<float>(sides);
        m.add_quad(a + ra * dir(k), b + rb * dir(k), b + rb * dir(k + 1), a + ra * dir(k + 1), mid,
                   {u0, 1.0f}, {u0, 0.0f}, {u1, 0.0f}, {u1, 1.0f});
    }
    auto cap = [&](glm::vec3 centre, float r) {
        if (r <= 0.0f) return;
        // Maps the rim to a circle that fills the texture square whatever the radius, with the up
        // direction at v = 0.
        auto flat = [&](int k) {
            float t = roll + kTau * static_cast<float>(k) / static_cast<float>(sides);
            return glm::vec2(0.5f + 0.5f * std::sin(t), 0.5f - 0.5f * std::cos(t));
        };
        for (int k = 0; k < sides; ++k) {
            m.add_triangle(centre, centre + r * dir(k), centre + r * dir(k + 1), mid, {0.5f, 0.5f},
                           flat(k), flat(k + 1));
        }
    };
    cap(a, ra);
    cap(b, rb);
    return m;
}

Mesh box(glm::vec3 lo, glm::vec3 hi) {
    Mesh m;
    glm::vec3 c = 0.5f * (lo + hi);
    // The bits of the index choose the high side: 1 for x, 2 for y, 4 for z. Corner 5 is therefore
    // high x, low y, high z.
    auto corner = [&](int i) {
        return glm::vec3(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
    };
    // Each face as four corner indices in order round the face.
    constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                  {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    for (const auto& f : kFaces) {
        m.add_quad(corner(f[0]), corner(f[1]), corner(f[2]), corner(f[3]), c, {0, 1}, {0, 0},
                   {1, 0}, {1, 1});
    }
    return m;
}

// The end faces are fans from the mean of the corners, which works only while that point sees
// every edge, as it does in a convex outline.
Mesh prism(const std::vector<glm::vec2>& outline, float z0, float z1) {
    Mesh m;
    glm::vec2 centre(0.0f), lo(1e9f), hi(-1e9f);
    for (auto p : outline) {
        centre += p;
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    centre /= static_cast<float>(outline.size());
    glm::vec3 inside(centre, 0.5f * (z0 + z1));
    // Stretches the outline's bounding box over the full texture square; the lower bound guards an
    // outline with no width or height.
    auto flat = [&](glm::vec2 p) { return (p - lo) / glm::max(hi - lo, glm::vec2(1e-6f)); };
    size_t n = outline.size();
    for (size_t i = 0; i < n; ++i) {
        glm::vec2 p = outline[i], q = outline[(i + 1) % n];
        m.add_quad(glm::vec3(p, z0), glm::vec3(q, z0), glm::vec3(q, z1), glm::vec3(p, z1), inside,
                   {0, 1}, {1, 1}, {1, 0}, {0, 0});
        for (float z : {z0, z1}) {
            m.add_triangle(glm::vec3(centre, z), glm::vec3(p, z), glm::vec3(q, z), inside,
                           flat(centre), flat(p), flat(q));
        }
    }
    return m;
}

Mesh torus(float major, float minor, int segments, int sides) {
    Mesh m;
    auto point = [&](int i, int k) {
        float a = kTau * static_cast<float>(i) / static_cast<float>(segments);
        float b = kTau * static_cast<float>(k) / static_cast<float>(sides);
        float r = major + minor * std::cos(b);
        return glm::vec3(r * std::cos(a), r * std::sin(a), minor * std::sin(b));
    };
    for (int i = 0; i < segments; ++i) {
        float a = kTau * (static_cast<float>(i) + 0.5f) / static_cast<float>(segments);
        // The centre of the whole ring lies in its hole, outside the solid, so each segment uses
        // the middle of its own stretch of tube.
        glm::vec3 inside(major * std::cos(a), major * std::sin(a), 0.0f);
        for (int k = 0; k < sides; ++k) {
            m.add_quad(point(i, k), point(i + 1, k), point(i + 1, k + 1), point(i, k + 1), inside);
        }
    }
    return m;
}

}  // namespace assetgen
