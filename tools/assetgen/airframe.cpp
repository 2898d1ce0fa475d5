/*
 * Builds wings, fins, struts, wheels and canopies from a few numbers, then joins an aircraft's
 * parts into one textured mesh. The shape helpers turn their arguments into stations, rings or end
 * points for panel(), loft() and tube(). assemble() takes the fuselage as it is, so that mesh must
 * arrive with its texture coordinates set, and overwrites those of the other parts.
 */
#include "airframe.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "shapes.h"
#include "uv_layout.h"

namespace assetgen {

Mesh Airframe::assemble() const {
    Mesh body = fuselage;
    // Takes the part by value, so mapping changes a copy and the Airframe stays as it was. Empty
    // parts return before the mapping runs.
    auto add = [&body](Mesh part, auto&& map) {
        if (part.positions.empty()) return;
        map(part);
        body.append(part);
    };
    // Seen from above: left tip at u0, leading edge at v0.
    add(wings, [](Mesh& m) { m.map_surface(0, false, uv::kWings, true); });
    add(tail_plane, [](Mesh& m) { m.map_surface(0, false, uv::kTailPlane, true); });
    // Seen from the right: leading edge towards u1, top at v0.
    add(fin, [](Mesh& m) { m.map_surface(1, true, uv::kFin, false); });
    add(glass, [](Mesh& m) { m.set_uv(uv::centre(uv::kGlass)); });
    add(metal, [](Mesh& m) { m.set_uv(uv::centre(uv::kMetal)); });
    return body;
}

Mesh wing_pair(std::initializer_list<glm::vec4> right_half, float thickness) {
    return wing_pair(std::vector<glm::vec4>(right_half), thickness);
}

// Each station becomes a leading-edge point, a chord vector towards -z and a half-thickness
// vector: chord 2 with thickness 0.1 gives 0.1 above the chord line.
Mesh wing_pair(const std::vector<glm::vec4>& right_half, float thickness) {
    std::vector<Station> stations;
    for (const auto& s : right_half) {
        stations.push_back(
            {{s.x, s.y, s.z}, {0.0f, 0.0f, -s.w}, {0.0f, 0.5f * thickness * s.w, 0.0f}});
    }
    Mesh right = panel(stations);
    Mesh both = right.mirrored_x();
    both.append(right);
    return both;
}

Mesh fin(std::initializer_list<glm::vec3> stations, float thickness, float x) {
    std::vector<Station> s;
    for (const auto& st : stations) {
        s.push_back({{x, st.x, st.y}, {0.0f, 0.0f, -st.z}, {0.5f * thickness * st.z, 0.0f, 0.0f}});
    }
    return panel(s);
}

std::vector<glm::vec4> elliptical(float root_x, float span, float root_chord, float z_quarter,
                                  float y, float dihedral) {
    std::vector<glm::vec4> stations;
    for (float f : {0.0f, 0.3f, 0.52f, 0.68f, 0.8f, 0.89f, 0.95f, 0.985f}) {
        float x = root_x + (span - root_x) * f;
        // The ellipse is centred on x = 0: at x = 3 with span 5 the chord is 0.8 of root_chord.
        // The 0.03 floor keeps the outermost chord at about 0.17 of root_chord instead of letting
        // it shrink to nothing.
        float chord = root_chord * std::sqrt(std::max(1.0f - (x / span) * (x / span), 0.03f));
        // The chord runs back from the leading edge, so adding a quarter of it puts every
        // quarter-chord point at z_quarter.
        stations.push_back({x, y + dihedral * x, z_quarter + 0.25f * chord, chord});
    }
    return stations;
}

Mesh strut(glm::vec3 a, glm::vec3 b, float radius) {
    return tube(a, b, radius, radius, 4);
}

Mesh wheel(glm::vec3 centre, float radius, float width) {
    glm::vec3 half(0.5f * width, 0.0f, 0.0f);
    return tube(centre - half, centre + half, radius, radius, 10);
}

Mesh canopy(float z_front, float z_back, float y_base, float half_width, float height) {
    // Positive only when z_front is the larger; from 2 back to 0, the fullest ring lies at 2 -
    // 0.42 * 2 = 1.16.
    float len = z_front - z_back;
    std::vector<Ring> rings;
    // Steep windscreen, fullest just behind it, tapering off towards the back.
    for (auto [f, w, h] : {std::tuple{0.0f, 0.15f, 0.1f},
                           {0.18f, 0.8f, 0.75f},
                           {0.42f, 1.0f, 1.0f},
                           {0.72f, 0.85f, 0.8f},
                           {1.0f, 0.2f, 0.15f}}) {
        rings.push_back({z_front - f * len, {0.0f, y_base}, {w * half_width, h * height}});
    }
    return loft(rings, 10, uv::kGlass);
}

}  // namespace assetgen
