/*
 * Turns a silhouette name into a finished model: it takes the design, merges the airframe into one
 * body mesh and adds a separate node for the propeller or the exhaust. The body's area centroid,
 * with x set to 0, becomes the model's origin. The body's vertices are shifted to it, while the
 * drive node is placed by its translation, so both must use the same centre. An exception from
 * design_for on an unknown silhouette passes straight through to the caller.
 */
#include "aircraft.h"

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <tuple>

#include "aircraft_designs.h"
#include "shapes.h"

namespace assetgen {

namespace {

// Positions in Model::materials, so build_aircraft must add the paint first and the one drive
// material second.
enum MaterialIndex { kPaint = 0, kDrive = 1 };

Mesh propeller_mesh(int blades, float radius) {
    Mesh m = tube({0.0f, 0.0f, -0.1f}, {0.0f, 0.0f, 0.5f}, 0.24f, 0.0f, 10);
    for (int k = 0; k < blades; ++k) {
        float a = glm::two_pi<float>() * static_cast<float>(k) / static_cast<float>(blades);
        glm::vec3 radial(std::sin(a), std::cos(a), 0.0f);
        glm::vec3 tangent(std::cos(a), -std::sin(a), 0.0f);
        std::vector<Station> stations;
        // Pitch falls off towards the tip, as on a real airscrew.
        for (auto [r, chord, pitch] : {std::tuple{0.15f, 0.18f, 0.7f},
                                       {0.45f, 0.24f, 0.45f},
                                       {0.85f, 0.2f, 0.3f},
                                       {1.0f, 0.1f, 0.25f}}) {
            glm::vec3 chord_dir = std::cos(pitch) * tangent - std::sin(pitch) * glm::vec3(0, 0, 1);
            glm::vec3 up = glm::normalize(glm::cross(radial, chord_dir));
            // r is a fraction of the radius but chord is an absolute length, so a larger propeller
            // gets longer blades, not wider ones. With radius 1.35 the stations lie at about 0.2,
            // 0.61, 1.15 and 1.35.
            glm::vec3 centre = radial * (r * radius) + glm::vec3(0.0f, 0.0f, 0.1f);
            stations.push_back({centre - 0.5f * chord * chord_dir, chord * chord_dir, 0.025f * up});
        }
        m.append(panel(stations));
    }
    return m;
}

// Short glowing cones trailing from each nozzle, relative to the node origin.
Mesh exhaust_mesh(const std::vector<glm::vec3>& nozzles, glm::vec3 origin, float radius) {
    Mesh m;
    for (const auto& n : nozzles) {
        glm::vec3 p = n - origin;
        m.append(tube(p + glm::vec3(0.0f, 0.0f, 0.05f), p - glm::vec3(0.0f, 0.0f, 0.45f), radius,
                      0.55f * radius, 10));
    }
    return m;
}

Node part(std::string name, glm::vec3 translation, Mesh mesh, int material) {
    Node n;
    n.name = std::move(name);
    n.translation = translation;
    n.primitives.push_back({std::move(mesh), material});
    return n;
}

Material material(std::string name, std::array<double, 4> colour, std::array<double, 3> glow) {
    Material m;
    m.name = std::move(name);
    m.base_color = colour;
    m.emissive = glow;
    return m;
}

}  // namespace

Model build_aircraft(const std::string& name, const std::string& silhouette) {
    AircraftDesign design = design_for(silhouette);
    Mesh body = design.airframe.assemble();
    glm::vec3 centre = body.area_centroid();
    centre.x = 0.0f;  // every design is symmetric; keep the float noise off the centre line
    body.translate(-centre);

    Model model;
    Material paint = material("Paint", {1.0, 1.0, 1.0, 1.0}, {0.0, 0.0, 0.0});
    paint.paint = true;
    model.materials.push_back(paint);
    model.root.name = name;
    model.root.children.push_back(part("Body", glm::vec3(0.0f), body, kPaint));
    const Drive& d = design.drive;
    if (d.propeller) {
        model.materials.push_back(material("Propeller", {0.22, 0.17, 0.13, 1.0}, {0.0, 0.0, 0.0}));
        model.root.children.push_back(
            part("Propeller", d.hub - centre, propeller_mesh(d.blades, d.radius), kDrive));
    } else {
        // The node sits at the mean of the nozzles and exhaust_mesh stores each cone relative to
        // it, so the two offsets add up to the nozzle's place. Nozzles at x 1.7 and -1.7 give a
        // node at x 0.
        glm::vec3 exit(0.0f);
        for (const auto& n : d.nozzles)
            exit += n / static_cast<float>(d.nozzles.size());
        model.materials.push_back(material("Exhaust", {1.0, 0.55, 0.2, 1.0}, {1.0, 0.5, 0.15}));
        model.root.children.push_back(
            part("Exhaust", exit - centre, exhaust_mesh(d.nozzles, exit, d.nozzle_radius), kDrive));
    }
    return model;
}

}  // namespace assetgen
