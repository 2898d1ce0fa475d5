#pragma once

#include <initializer_list>
#include <vector>

#include "mesh.h"

namespace assetgen {

// The painted parts of an aircraft, kept apart until assembly so that each kind
// lands in its own region of the shared texture layout (uv_layout.h).
struct Airframe {
    Mesh fuselage;  // lofted bodies: the fuselage and its pods (floats, nacelles, tanks)
    Mesh wings;
    Mesh tail_plane;
    Mesh fin;
    Mesh glass;
    Mesh metal;

    // All parts in one mesh, with the planar parts projected into their regions.
    Mesh assemble() const;
};

// How the aircraft is driven: a propeller at the nose, or jet nozzles at the back.
struct Drive {
    bool propeller = true;
    glm::vec3 hub{0.0f};  // spin axis point at the nose
    int blades = 2;
    float radius = 1.3f;
    std::vector<glm::vec3> nozzles;  // centres of the jet exits
    float nozzle_radius = 0.3f;
};

struct AircraftDesign {
    Airframe airframe;
    Drive drive;
};

// Both wing halves from the right half's stations, each (x, y, leading-edge z,
// chord); thickness is a fraction of the chord.
Mesh wing_pair(std::initializer_list<glm::vec4> right_half, float thickness);
Mesh wing_pair(const std::vector<glm::vec4>& right_half, float thickness);
// A vertical surface at x from stations (y, leading-edge z, chord).
Mesh fin(std::initializer_list<glm::vec3> stations, float thickness, float x = 0.0f);
// Right-half stations of an elliptical planform: quarter-chord line at z_quarter,
// root chord at x = root_x, semi-span `span`, dihedral as y rise per unit x.
std::vector<glm::vec4> elliptical(float root_x, float span, float root_chord, float z_quarter,
                                  float y, float dihedral);
// A thin bracing member between two points.
Mesh strut(glm::vec3 a, glm::vec3 b, float radius);
// A wheel on an axle along x.
Mesh wheel(glm::vec3 centre, float radius, float width);
// A canopy bubble from z_front back to z_back, sitting on y_base.
Mesh canopy(float z_front, float z_back, float y_base, float half_width, float height);

}  // namespace assetgen
