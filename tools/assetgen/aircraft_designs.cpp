/*
 * Holds the measurements of each aircraft silhouette and builds its geometry on request.
 * design_for looks the name up in a table and runs the builder found there, which fills the
 * separate meshes of an Airframe and pairs them with a Drive for either a propeller or jet
 * nozzles. The builders share one frame: z points towards the nose, y up, and x = 0 is the plane
 * of symmetry. Within a builder a mesh must be assigned before anything is appended to it, since a
 * later assignment would discard the added parts.
 */
#include "aircraft_designs.h"

#include <map>
#include <stdexcept>

#include "shapes.h"
#include "uv_layout.h"

namespace assetgen {

namespace {

// Sides of the main fuselage lofts; pods and the smaller lofts make do with 10 or 8.
constexpr int kBodySides = 12;

// A cross-section at z, centred on x = 0 and raised by y. side_pods later overwrites the centre's
// x, so rings for pods are written as if they lay on the centre line.
Ring ring(float z, float rx, float ry, float y = 0.0f, float squareness = 0.0f) {
    return {z, {0.0f, y}, {rx, ry}, squareness};
}

// A lofted pod beside the centre line (float, nacelle, spat, tank), at x and -x.
Mesh side_pods(float x, std::vector<Ring> rings, int sides = 10) {
    // The rings are this function's own copy, so they can be moved to x, lofted, then moved to -x
    // and lofted again. Lofting twice instead of reflecting the first mesh keeps the triangles'
    // winding the same on both sides.
    for (auto& r : rings)
        r.centre.x = x;
    Mesh pods = loft(rings, sides, uv::kPods);
    for (auto& r : rings)
        r.centre.x = -x;
    pods.append(loft(rings, sides, uv::kPods));
    return pods;
}

// The second strut negates only the x of both ends. An end at x = 0 is therefore shared by the two
// struts, as with the racer's upper wires, which fan out from one point.
void mirrored_struts(Mesh& into, glm::vec3 a, glm::vec3 b, float radius) {
    into.append(strut(a, b, radius));
    into.append(strut({-a.x, a.y, a.z}, {-b.x, b.y, b.z}, radius));
}

// A gun barrel or intake disc: a short dark tube along z.
Mesh along_z(glm::vec3 front, float length, float radius, int sides = 6) {
    // The tube runs backwards from front: a gun starting at z 1.7 with length 1.1 ends at z 0.6.
    // For an intake, front lies 0.02 or 0.03 ahead of the first ring, so that the disc shows in
    // front of the loft's end.
    return tube(front, front - glm::vec3(0.0f, 0.0f, length), radius, radius, sides);
}

// Leaves Drive's propeller flag at its default, which jet() clears. The hub is in the same
// coordinates as the airframe, and each design puts it at the z of its foremost fuselage ring;
// move both together or the propeller will float or sink into the nose.
Drive propeller(glm::vec3 hub, int blades, float radius) {
    Drive d;
    d.hub = hub;
    d.blades = blades;
    d.radius = radius;
    return d;
}

// Clearing the flag makes build_aircraft read the nozzles instead of the hub and blades. Each
// design places its nozzles at the centre of the last ring of the fuselage or nacelle, with a
// radius a little smaller than that ring's.
Drive jet(std::vector<glm::vec3> nozzles, float radius) {
    Drive d;
    d.propeller = false;
    d.nozzles = std::move(nozzles);
    d.nozzle_radius = radius;
    return d;
}

// Fixed undercarriage of the early aircraft: V legs to an axle and two wheels.
void fixed_gear(Airframe& a, float z, float half_track, float y_fuselage, float wheel_y,
                float wheel_radius) {
    // The front and rear legs start 0.8 apart on the fuselage and meet at the axle, 0.1 inside the
    // wheel's centre. For the biplane, z 0.85 and half_track 0.85 give legs from z 1.2 and 0.4
    // that meet at x 0.75, with the wheels at x 0.85.
    mirrored_struts(a.metal, {0.3f, y_fuselage, z + 0.35f}, {half_track - 0.1f, wheel_y, z},
                    0.045f);
    mirrored_struts(a.metal, {0.3f, y_fuselage, z - 0.45f}, {half_track - 0.1f, wheel_y, z},
                    0.045f);
    a.metal.append(strut({-half_track, wheel_y, z}, {half_track, wheel_y, z}, 0.035f));
    a.metal.append(wheel({half_track, wheel_y, z}, wheel_radius, 0.18f));
    a.metal.append(wheel({-half_track, wheel_y, z}, wheel_radius, 0.18f));
}

AircraftDesign biplane() {
    Airframe a;
    a.fuselage = loft(
        {ring(2.35f, 0.5f, 0.5f), ring(2.15f, 0.62f, 0.62f), ring(1.4f, 0.62f, 0.64f, 0.0f, 0.3f),
         ring(0.4f, 0.56f, 0.66f, 0.0f, 0.6f), ring(-1.2f, 0.44f, 0.52f, 0.05f, 0.6f),
         ring(-3.0f, 0.24f, 0.3f, 0.12f, 0.6f), ring(-4.4f, 0.06f, 0.1f, 0.2f, 0.5f)},
        kBodySides, uv::kFuselage);
    // Wing sections go from root to tip, each as x, y, z of the leading edge, and chord, with the
    // chord running towards the tail. The last one, slightly further out and shorter, trims the
    // corner of the tip.
    a.wings = wing_pair(
        {{0.0f, 1.3f, 1.1f, 1.55f}, {4.7f, 1.3f, 1.1f, 1.55f}, {5.0f, 1.3f, 1.0f, 1.25f}}, 0.08f);
    a.wings.append(wing_pair(
        {{0.45f, -0.42f, 0.95f, 1.45f}, {4.5f, -0.05f, 0.95f, 1.45f}, {4.8f, -0.03f, 0.85f, 1.15f}},
        0.08f));
    a.tail_plane = wing_pair(
        {{0.0f, 0.15f, -3.55f, 0.95f}, {1.4f, 0.15f, -3.65f, 0.75f}, {1.6f, 0.15f, -3.85f, 0.5f}},
        0.08f);
    a.fin = fin({{0.1f, -3.6f, 1.0f}, {0.95f, -3.95f, 0.6f}, {1.1f, -4.15f, 0.3f}}, 0.08f);
    a.glass = canopy(0.75f, 0.3f, 0.55f, 0.28f, 0.22f);
    // Interplane struts, front and rear, and the cabane over the fuselage.
    for (float z : {0.7f, -0.15f}) {
        // Both z values must fall within the chords of both wings. At x 3.3 the upper wing covers
        // z 1.1 to -0.45 and the lower one 0.95 to -0.5, so struts at 0.7 and -0.15 meet both.
        mirrored_struts(a.metal, {3.3f, -0.12f, z}, {3.3f, 1.3f, z}, 0.05f);
        mirrored_struts(a.metal, {0.32f, 0.55f, z + 0.1f}, {0.55f, 1.28f, z}, 0.04f);
    }
    // The twin guns on the hump that named the Camel.
    a.metal.append(along_z({0.16f, 0.66f, 1.7f}, 1.1f, 0.06f));
    a.metal.append(along_z({-0.16f, 0.66f, 1.7f}, 1.1f, 0.06f));
    fixed_gear(a, 0.85f, 0.85f, -0.5f, -1.3f, 0.42f);
    return {a, propeller({0.0f, 0.0f, 2.35f}, 2, 1.35f)};
}

AircraftDesign triplane() {
    Airframe a;
    a.fuselage =
        loft({ring(2.0f, 0.5f, 0.5f), ring(1.8f, 0.6f, 0.6f), ring(1.0f, 0.58f, 0.62f, 0.0f, 0.4f),
              ring(0.0f, 0.52f, 0.6f, 0.0f, 0.6f), ring(-1.6f, 0.36f, 0.44f, 0.05f, 0.6f),
              ring(-3.2f, 0.14f, 0.2f, 0.12f, 0.5f), ring(-3.7f, 0.04f, 0.06f, 0.15f, 0.5f)},
             kBodySides, uv::kFuselage);
    // Three short, deep wings stacked close: the Dreidecker's signature.
    a.wings = wing_pair(
        {{0.0f, 1.6f, 1.0f, 1.3f}, {4.55f, 1.6f, 1.0f, 1.3f}, {4.8f, 1.6f, 0.9f, 1.0f}}, 0.1f);
    a.wings.append(wing_pair(
        {{0.55f, 0.6f, 0.8f, 1.3f}, {4.15f, 0.6f, 0.8f, 1.3f}, {4.4f, 0.6f, 0.7f, 1.0f}}, 0.1f));
    // The lowest wing is the shortest of the three main ones, and its full chord ends at x 3.75.
    // The I-strut at x 3.5 has to stay inside that to touch all three.
    a.wings.append(wing_pair(
        {{0.5f, -0.45f, 0.6f, 1.3f}, {3.75f, -0.45f, 0.6f, 1.3f}, {4.0f, -0.45f, 0.5f, 1.0f}},
        0.1f));
    // The small lifting fairing over the axle.
    a.wings.append(wing_pair({{0.0f, -1.3f, 0.95f, 0.5f}, {0.8f, -1.3f, 0.95f, 0.5f}}, 0.15f));
    a.tail_plane = wing_pair({{0.0f, 0.15f, -2.7f, 0.9f}, {1.6f, 0.15f, -3.35f, 0.3f}}, 0.08f);
    a.fin = fin({{0.1f, -3.0f, 0.8f}, {0.75f, -3.2f, 0.65f}, {1.05f, -3.45f, 0.35f}}, 0.08f);
    a.glass = canopy(0.45f, 0.05f, 0.5f, 0.26f, 0.2f);
    // One broad I-strut each side, through all three wings, and the cabane.
    mirrored_struts(a.metal, {3.5f, -0.45f, 0.15f}, {3.5f, 1.6f, 0.45f}, 0.07f);
    mirrored_struts(a.metal, {0.3f, 0.5f, 0.7f}, {0.5f, 1.58f, 0.6f}, 0.04f);
    a.metal.append(along_z({0.15f, 0.6f, 1.5f}, 1.1f, 0.06f));
    a.metal.append(along_z({-0.15f, 0.6f, 1.5f}, 1.1f, 0.06f));
    fixed_gear(a, 0.7f, 0.9f, -0.45f, -1.3f, 0.4f);
    return {a, propeller({0.0f, 0.0f, 2.0f}, 2, 1.25f)};
}

AircraftDesign racer() {
    Airframe a;
    // The flying barrel: a huge radial cowl tapering to a tiny tail.
    a.fuselage = loft({ring(2.6f, 0.75f, 0.75f), ring(2.4f, 0.98f, 0.98f), ring(1.6f, 1.08f, 1.08f),
                       ring(0.4f, 1.0f, 1.02f), ring(-1.0f, 0.75f, 0.8f, 0.05f),
                       ring(-2.4f, 0.42f, 0.48f, 0.12f), ring(-3.6f, 0.1f, 0.14f, 0.2f)},
                      kBodySides, uv::kFuselage);
    a.fuselage.append(
        side_pods(1.5f, {ring(1.3f, 0.04f, 0.05f, -1.55f), ring(1.0f, 0.2f, 0.3f, -1.55f),
                         ring(0.3f, 0.22f, 0.36f, -1.55f), ring(-0.5f, 0.05f, 0.1f, -1.5f)}));
    a.wings = wing_pair(
        {{0.6f, -0.55f, 1.2f, 1.8f}, {3.9f, -0.35f, 0.9f, 1.25f}, {4.2f, -0.33f, 0.75f, 0.9f}},
        0.12f);
    a.tail_plane = wing_pair(
        {{0.0f, 0.15f, -2.6f, 0.9f}, {1.5f, 0.15f, -2.9f, 0.6f}, {1.7f, 0.15f, -3.1f, 0.35f}},
        0.1f);
    a.fin = fin({{0.3f, -2.2f, 1.4f}, {1.25f, -2.9f, 0.9f}, {1.45f, -3.25f, 0.45f}}, 0.1f);
    // Cockpit set far back, faired into the fin.
    a.glass = canopy(-1.5f, -2.5f, 0.42f, 0.25f, 0.3f);
    // Spat legs and the bracing wires above and below the wing.
    mirrored_struts(a.metal, {1.5f, -1.3f, 0.5f}, {1.5f, -0.5f, 0.5f}, 0.08f);
    // The outer ends follow the wing's slope. Between its first two sections the wing rises from y
    // -0.55 to -0.35, so at x 3.2 it lies near -0.39 and the wire stops at -0.4.
    mirrored_struts(a.metal, {1.5f, -1.35f, 0.6f}, {3.2f, -0.4f, 0.3f}, 0.025f);
    mirrored_struts(a.metal, {0.0f, 1.0f, 0.7f}, {2.8f, -0.36f, 0.4f}, 0.025f);
    return {a, propeller({0.0f, 0.0f, 2.6f}, 2, 1.15f)};
}

AircraftDesign floatplane() {
    Airframe a;
    a.fuselage = loft({ring(4.0f, 0.42f, 0.42f), ring(3.7f, 0.55f, 0.55f), ring(2.0f, 0.56f, 0.62f),
                       ring(0.0f, 0.5f, 0.58f), ring(-2.0f, 0.36f, 0.44f, 0.05f),
                       ring(-4.0f, 0.16f, 0.22f, 0.12f), ring(-5.0f, 0.04f, 0.08f, 0.18f)},
                      kBodySides, uv::kFuselage);
    // Two long racing floats, the Schneider Trophy look.
    a.fuselage.append(
        side_pods(1.35f, {ring(3.1f, 0.04f, 0.04f, -1.85f), ring(2.5f, 0.3f, 0.3f, -1.92f),
                          ring(0.8f, 0.36f, 0.38f, -1.95f), ring(-1.0f, 0.32f, 0.33f, -1.92f),
                          ring(-2.6f, 0.06f, 0.08f, -1.82f)}));
    a.wings = wing_pair(
        {{0.4f, -0.42f, 1.5f, 1.6f}, {4.3f, -0.3f, 1.3f, 1.2f}, {4.7f, -0.29f, 1.15f, 0.8f}}, 0.1f);
    a.tail_plane = wing_pair(
        {{0.0f, 0.1f, -3.9f, 0.95f}, {1.7f, 0.1f, -4.1f, 0.6f}, {1.9f, 0.1f, -4.3f, 0.3f}}, 0.08f);
    a.fin = fin({{0.1f, -3.8f, 1.3f}, {1.35f, -4.3f, 0.75f}, {1.5f, -4.55f, 0.4f}}, 0.08f);
    // Heights that go down from -0.1 to -0.7 make this second fin grow below the fuselage.
    a.fin.append(fin({{-0.1f, -4.0f, 0.9f}, {-0.7f, -4.4f, 0.45f}}, 0.08f));
    a.glass = canopy(-0.2f, -0.95f, 0.5f, 0.3f, 0.25f);
    for (float z : {1.8f, 0.2f}) {
        // The feet at y -1.6 lie just under the top of the floats, which is at -1.57 at z 0.8, so
        // no gap shows. The first pair stands almost upright under the wing and the second slants
        // inwards to the fuselage.
        mirrored_struts(a.metal, {1.35f, -1.6f, z}, {1.3f, -0.4f, z - 0.2f}, 0.05f);
        mirrored_struts(a.metal, {1.3f, -1.6f, z}, {0.2f, -0.5f, z - 0.2f}, 0.04f);
    }
    return {a, propeller({0.0f, 0.0f, 4.0f}, 2, 1.35f)};
}

AircraftDesign fighter() {
    Airframe a;
    a.fuselage = loft({ring(3.5f, 0.42f, 0.44f), ring(3.2f, 0.5f, 0.55f),
                       ring(2.0f, 0.52f, 0.66f, 0.02f), ring(0.5f, 0.5f, 0.66f, 0.05f),
                       ring(-1.0f, 0.46f, 0.6f, 0.06f), ring(-2.8f, 0.3f, 0.42f, 0.12f),
                       ring(-4.3f, 0.1f, 0.18f, 0.2f), ring(-4.7f, 0.03f, 0.06f, 0.25f)},
                      kBodySides, uv::kFuselage);
    // The elliptical wing and tail that make the Spitfire unmistakable.
    a.wings = wing_pair(elliptical(0.3f, 4.85f, 2.5f, 0.8f, -0.4f, 0.1f), 0.1f);
    a.tail_plane = wing_pair(elliptical(0.0f, 1.8f, 1.05f, -3.9f, 0.15f, 0.0f), 0.08f);
    a.fin = fin(
        {{0.15f, -3.65f, 1.25f}, {0.7f, -3.75f, 1.1f}, {1.05f, -3.9f, 0.8f}, {1.25f, -4.1f, 0.4f}},
        0.08f);
    a.glass = canopy(0.0f, -1.5f, 0.5f, 0.32f, 0.34f);
    // Radiator and oil cooler under the wings.
    a.metal.append(tube({1.4f, -0.62f, 0.6f}, {1.4f, -0.62f, -0.6f}, 0.2f, 0.16f, 6));
    // tube is called directly because along_z keeps one radius, while these narrow from 0.2 at the
    // front to 0.16 at the rear. Nothing mirrors them, so a change to one side must be repeated on
    // the other.
    a.metal.append(tube({-1.4f, -0.62f, 0.6f}, {-1.4f, -0.62f, -0.6f}, 0.2f, 0.16f, 6));
    return {a, propeller({0.0f, 0.0f, 3.5f}, 3, 1.4f)};
}

AircraftDesign fighter_bubble() {
    Airframe a;
    a.fuselage = loft({ring(4.0f, 0.42f, 0.44f), ring(3.7f, 0.5f, 0.56f), ring(2.0f, 0.5f, 0.64f),
                       ring(0.5f, 0.5f, 0.62f), ring(-1.2f, 0.44f, 0.52f, -0.02f),
                       ring(-2.8f, 0.28f, 0.42f, 0.05f), ring(-4.3f, 0.1f, 0.22f, 0.15f),
                       ring(-4.7f, 0.03f, 0.08f, 0.2f)},
                      kBodySides, uv::kFuselage);
    // The Mustang's belly scoop.
    a.fuselage.append(loft({ring(-0.4f, 0.28f, 0.24f, -0.78f), ring(-1.1f, 0.32f, 0.34f, -0.84f),
                            ring(-2.4f, 0.3f, 0.3f, -0.72f), ring(-3.4f, 0.05f, 0.05f, -0.45f)},
                           10, uv::kPods));
    // Straight-tapered laminar wing with square tips.
    a.wings = wing_pair(
        {{0.3f, -0.42f, 1.2f, 2.4f}, {5.0f, 0.0f, 0.75f, 1.15f}, {5.15f, 0.01f, 0.7f, 1.0f}}, 0.1f);
    a.tail_plane = wing_pair({{0.0f, 0.12f, -3.5f, 1.05f}, {1.9f, 0.14f, -3.75f, 0.55f}}, 0.08f);
    a.fin = fin({{0.2f, -2.7f, 1.9f}, {1.1f, -3.55f, 1.0f}, {1.65f, -3.95f, 0.5f}}, 0.08f);
    // A teardrop bubble on a cut-down spine.
    a.glass = canopy(-0.1f, -2.0f, 0.45f, 0.34f, 0.5f);
    return {a, propeller({0.0f, 0.0f, 4.0f}, 4, 1.45f)};
}

// The second wing section is the knee: y falls from -0.3 at x 0.4 to -1.15 at x 1.9, then climbs
// to -0.15 at x 5.1. Moving that section reshapes the panels on both sides of it.
AircraftDesign gullwing() {
    Airframe a;
    // The long "hose nose": the cockpit sits far behind the wing.
    a.fuselage = loft({ring(4.2f, 0.58f, 0.58f), ring(3.9f, 0.64f, 0.64f), ring(1.5f, 0.62f, 0.64f),
                       ring(-0.5f, 0.56f, 0.62f, 0.03f), ring(-2.0f, 0.42f, 0.5f, 0.06f),
                       ring(-3.6f, 0.2f, 0.28f, 0.15f), ring(-4.9f, 0.04f, 0.08f, 0.2f)},
                      kBodySides, uv::kFuselage);
    // Inverted gull: down to a low knee, then up to the tip.
    a.wings = wing_pair({{0.4f, -0.3f, 1.3f, 2.4f},
                         {1.9f, -1.15f, 1.2f, 2.2f},
                         {5.1f, -0.15f, 0.8f, 1.1f},
                         {5.3f, -0.1f, 0.65f, 0.75f}},
                        0.11f);
    a.tail_plane = wing_pair(
        {{0.0f, 0.15f, -3.6f, 1.1f}, {2.0f, 0.15f, -3.85f, 0.65f}, {2.2f, 0.15f, -4.0f, 0.35f}},
        0.08f);
    a.fin = fin({{0.2f, -3.6f, 1.2f}, {1.2f, -4.0f, 0.8f}, {1.45f, -4.25f, 0.4f}}, 0.08f);
    a.glass = canopy(-0.7f, -2.1f, 0.5f, 0.34f, 0.38f);
    return {a, propeller({0.0f, 0.0f, 4.2f}, 3, 1.6f)};
}

// The nacelles' x of 1.7 appears again in the intake discs, the second wing section and the
// nozzles, and all must change together. That wing section repeats the root's leading edge and
// chord, so the wing begins to taper only outside the nacelle.
AircraftDesign twinjet_straight() {
    Airframe a;
    a.fuselage = loft({ring(4.8f, 0.12f, 0.12f), ring(4.5f, 0.38f, 0.38f), ring(3.6f, 0.55f, 0.55f),
                       ring(1.5f, 0.6f, 0.62f), ring(-1.5f, 0.55f, 0.58f),
                       ring(-3.8f, 0.32f, 0.38f, 0.08f), ring(-5.0f, 0.15f, 0.2f, 0.15f)},
                      kBodySides, uv::kFuselage);
    // Engines in the wings: the Meteor's two long nacelles.
    a.fuselage.append(
        side_pods(1.7f, {ring(2.4f, 0.4f, 0.43f, -0.15f), ring(2.1f, 0.52f, 0.55f, -0.15f),
                         ring(0.0f, 0.54f, 0.56f, -0.15f), ring(-1.6f, 0.42f, 0.44f, -0.15f),
                         ring(-2.0f, 0.3f, 0.32f, -0.15f)}));
    a.metal.append(along_z({1.7f, -0.15f, 2.43f}, 0.1f, 0.32f, 10));
    a.metal.append(along_z({-1.7f, -0.15f, 2.43f}, 0.1f, 0.32f, 10));
    a.wings = wing_pair({{0.4f, -0.15f, 1.3f, 2.5f},
                         {1.7f, -0.15f, 1.3f, 2.5f},
                         {5.0f, 0.0f, 0.65f, 1.2f},
                         {5.1f, 0.0f, 0.55f, 0.9f}},
                        0.1f);
    // Cruciform tail: tail plane halfway up a tall fin.
    a.fin = fin({{0.2f, -3.6f, 1.5f}, {1.9f, -4.4f, 0.8f}, {2.05f, -4.6f, 0.45f}}, 0.08f);
    // The root must stay within the fin. At y 1.0 the fin covers about z -3.98 to -5.15, and the
    // tail plane's root runs from -4.1 to -5.05.
    a.tail_plane = wing_pair(
        {{0.0f, 1.0f, -4.1f, 0.95f}, {2.0f, 1.0f, -4.3f, 0.6f}, {2.1f, 1.0f, -4.4f, 0.4f}}, 0.08f);
    a.glass = canopy(2.9f, 1.5f, 0.42f, 0.34f, 0.4f);
    return {a, jet({{1.7f, -0.15f, -2.0f}, {-1.7f, -0.15f, -2.0f}}, 0.26f)};
}

AircraftDesign jet_swept() {
    Airframe a;
    a.fuselage = loft({ring(3.5f, 0.5f, 0.52f), ring(3.2f, 0.62f, 0.66f), ring(1.8f, 0.68f, 0.74f),
                       ring(0.0f, 0.66f, 0.74f, 0.02f), ring(-2.2f, 0.52f, 0.58f, 0.05f),
                       ring(-3.8f, 0.4f, 0.44f, 0.08f), ring(-4.5f, 0.34f, 0.36f, 0.08f)},
                      kBodySides, uv::kFuselage);
    a.metal.append(along_z({0.0f, 0.0f, 3.52f}, 0.1f, 0.42f, 10));
    // Sharply swept wing with a little anhedral and boundary-layer fences.
    a.wings = wing_pair(
        {{0.5f, -0.05f, 1.4f, 2.7f}, {5.0f, -0.29f, -2.38f, 1.15f}, {5.1f, -0.3f, -2.5f, 0.8f}},
        0.1f);
    for (float x : {2.2f, 3.6f}) {
        // Interpolates between the first two wing sections to find the wing under each fence. The
        // constants repeat those sections, so they must be edited with them. At x 2.2, t is about
        // 0.38, which gives a leading edge near z -0.03, a chord near 2.11 and y near -0.14.
        float t = (x - 0.5f) / 4.5f;
        float z_le = 1.4f + t * (-2.38f - 1.4f);
        float chord = 2.7f + t * (1.15f - 2.7f);
        float y = -0.05f + t * -0.24f;
        // The last argument moves the fin off the centre line to x. The fence starts 0.1 ahead of
        // the leading edge and, with 0.95 of the chord, ends before the trailing edge.
        a.wings.append(fin(
            {{y, z_le + 0.1f, chord * 0.95f}, {y + 0.2f, z_le - 0.05f, chord * 0.8f}}, 0.04f, x));
        a.wings.append(fin(
            {{y, z_le + 0.1f, chord * 0.95f}, {y + 0.2f, z_le - 0.05f, chord * 0.8f}}, 0.04f, -x));
    }
    // Tall swept fin carrying the tail plane high up.
    a.fin = fin({{0.35f, -2.3f, 2.2f}, {2.2f, -4.1f, 1.2f}, {2.35f, -4.3f, 0.7f}}, 0.08f);
    a.tail_plane = wing_pair(
        {{0.0f, 1.85f, -3.55f, 1.0f}, {1.8f, 1.85f, -4.5f, 0.55f}, {1.9f, 1.85f, -4.65f, 0.35f}},
        0.08f);
    a.glass = canopy(2.2f, 0.8f, 0.55f, 0.36f, 0.42f);
    return {a, jet({{0.0f, 0.08f, -4.5f}}, 0.3f)};
}

AircraftDesign jet_swept_nose_intake() {
    Airframe a;
    a.fuselage = loft({ring(4.7f, 0.45f, 0.4f), ring(4.4f, 0.56f, 0.56f), ring(2.5f, 0.62f, 0.7f),
                       ring(0.0f, 0.62f, 0.7f, 0.02f), ring(-2.8f, 0.46f, 0.52f, 0.04f),
                       ring(-4.8f, 0.34f, 0.36f, 0.06f), ring(-5.4f, 0.3f, 0.3f, 0.06f)},
                      kBodySides, uv::kFuselage);
    a.metal.append(along_z({0.0f, 0.0f, 4.72f}, 0.1f, 0.36f, 10));
    // Underwing drop tanks on short pylons.
    a.fuselage.append(
        side_pods(2.4f,
                  {ring(1.8f, 0.03f, 0.03f, -0.8f), ring(1.2f, 0.22f, 0.22f, -0.8f),
                   ring(-0.6f, 0.24f, 0.24f, -0.8f), ring(-1.8f, 0.05f, 0.05f, -0.8f)},
                  8));
    // The lower ends are sunk into the tanks, whose top is near y -0.57 here, and the upper ends
    // stop just below the wing's section line, near y -0.2 at x 2.4.
    mirrored_struts(a.metal, {2.4f, -0.6f, 0.2f}, {2.4f, -0.25f, 0.1f}, 0.05f);
    a.wings = wing_pair(
        {{0.5f, -0.3f, 1.6f, 3.0f}, {5.0f, -0.06f, -1.55f, 1.3f}, {5.1f, -0.05f, -1.67f, 0.9f}},
        0.1f);
    // Tail plane set low on the fuselage under a moderate fin.
    a.tail_plane = wing_pair(
        {{0.0f, 0.25f, -3.9f, 1.2f}, {2.1f, 0.3f, -4.9f, 0.6f}, {2.2f, 0.3f, -5.05f, 0.4f}}, 0.08f);
    a.fin = fin({{0.4f, -3.5f, 1.8f}, {1.7f, -4.6f, 0.95f}, {1.85f, -4.8f, 0.55f}}, 0.08f);
    a.glass = canopy(3.0f, 1.3f, 0.52f, 0.34f, 0.44f);
    return {a, jet({{0.0f, 0.06f, -5.4f}}, 0.27f)};
}

// tail_plane is left as Airframe creates it, so whatever reads the airframe must cope with that.
// The wing gets its shape from a leading edge that runs back from z 1.2 to -4.55 while the chord
// shrinks from 6.2 to 0.7, which keeps the trailing edge between about -5.0 and -5.25. The intake
// pods at x 0.62 are partly buried in the fuselage side, so only their outer part shows.
AircraftDesign jet_delta() {
    Airframe a;
    a.fuselage = loft({ring(6.3f, 0.04f, 0.04f), ring(5.2f, 0.28f, 0.3f), ring(3.6f, 0.5f, 0.55f),
                       ring(1.5f, 0.58f, 0.6f), ring(-2.0f, 0.55f, 0.58f),
                       ring(-4.8f, 0.45f, 0.46f, 0.02f), ring(-5.6f, 0.38f, 0.38f)},
                      kBodySides, uv::kFuselage);
    // Half-cone side intakes.
    a.fuselage.append(side_pods(0.62f,
                                {ring(2.4f, 0.05f, 0.06f), ring(1.8f, 0.28f, 0.34f),
                                 ring(-1.0f, 0.3f, 0.36f), ring(-2.0f, 0.08f, 0.1f)},
                                8));
    // The pure delta: no tail plane at all.
    a.wings = wing_pair(
        {{0.5f, -0.25f, 1.2f, 6.2f}, {5.0f, -0.25f, -4.55f, 0.7f}, {5.1f, -0.25f, -4.75f, 0.45f}},
        0.05f);
    a.fin = fin({{0.45f, -1.8f, 3.4f}, {2.4f, -4.5f, 1.2f}, {2.55f, -4.75f, 0.8f}}, 0.06f);
    a.glass = canopy(3.4f, 1.8f, 0.42f, 0.32f, 0.4f);
    return {a, jet({{0.0f, 0.0f, -5.6f}}, 0.33f)};
}

using Builder = AircraftDesign (*)();

// The table is created on the first call and lives until the program ends, so the returned
// reference stays valid. A new builder can be reached only once it has an entry here.
const std::map<std::string, Builder>& builders() {
    static const std::map<std::string, Builder> table = {
        {"biplane", biplane},     {"triplane", triplane},
        {"racer", racer},         {"floatplane", floatplane},
        {"fighter", fighter},     {"fighter_bubble", fighter_bubble},
        {"gullwing", gullwing},   {"twinjet_straight", twinjet_straight},
        {"jet_swept", jet_swept}, {"jet_swept_nose_intake", jet_swept_nose_intake},
        {"jet_delta", jet_delta},
    };
    return table;
}

}  // namespace

// The name must match a key exactly, including case. Otherwise the exception lists the known
// names, in alphabetical order because the map is sorted; each brings its own leading space,
// giving "(known: biplane fighter ...". A match runs the builder anew, so the caller owns the
// result and may change it freely.
AircraftDesign design_for(const std::string& silhouette) {
    auto it = builders().find(silhouette);
    if (it == builders().end()) {
        std::string known;
        for (const auto& [name, builder] : builders())
            known += " " + name;
        throw std::invalid_argument("unknown silhouette \"" + silhouette + "\" (known:" + known +
                                    ")");
    }
    return it->second();
}

}  // namespace assetgen
