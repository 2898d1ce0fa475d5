/*
 * Builds the explosion, missile, tracer and laser from spiky balls, tubes and panels, and writes
 * each as its own model. A primitive pairs a mesh with an index into its model's material list, so
 * reordering the materials recolours the parts. Most of the models hang their primitives on the
 * root node through model(), while the explosion leaves the root empty and uses two child nodes.
 * Shapes with random jitter take fixed seeds written in the code.
 */
#include "effects.h"

#include <array>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <map>

#include "rng.h"
#include "shapes.h"

namespace assetgen {

namespace {

// Parts that should not glow pass a zero glow.
Material material(const std::string& name, glm::vec4 colour, glm::vec3 glow) {
    Material m;
    m.name = name;
    m.base_color = {colour.r, colour.g, colour.b, colour.a};
    m.emissive = {glow.r, glow.g, glow.b};
    return m;
}

Model model(const std::string& name, std::vector<Material> materials,
            std::vector<Primitive> parts) {
    Model m;
    m.materials = std::move(materials);
    m.root.name = name;
    m.root.primitives = std::move(parts);
    return m;
}

// An icosahedron split once: its twelve corners pushed out into spikes, the new
// midpoints pulled in (the other way round for a negative spike, which points
// between the spikes of a positive one), all a little jittered: a burst.
Mesh burst(float radius, float spike, std::uint64_t seed) {
    // The golden ratio, which makes these twelve corners equally far from their neighbours.
    const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
    std::vector<glm::vec3> v = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0},
                                {0, -1, t}, {0, 1, t}, {0, -1, -t}, {0, 1, -t},
                                {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    std::vector<std::array<int, 3>> faces = {
        {0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
        {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
        {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
    for (auto& p : v)
        p = glm::normalize(p);
    // Two faces share each edge, so its midpoint is looked up before one is made. With a separate
    // point per face, the jitter below would move them apart and open cracks in the surface.
    std::map<std::pair<int, int>, int> midpoints;
    auto middle = [&](int a, int b) {
        // Sorted, so that edge (0, 11) and edge (11, 0) find the same midpoint.
        auto key = std::minmax(a, b);
        auto it = midpoints.find(key);
        if (it != midpoints.end()) return it->second;
        v.push_back(glm::normalize(v[a] + v[b]));
        return midpoints[key] = static_cast<int>(v.size()) - 1;
    };
    std::vector<std::array<int, 3>> split;
    for (auto [a, b, c] : faces) {
        int ab = middle(a, b), bc = middle(b, c), ca = middle(c, a);
        // Three corner triangles and the middle one, all in the winding of the original face. The
        // 20 faces become 80, over 12 corners and 30 midpoints.
        split.insert(split.end(), {{a, ab, ca}, {b, bc, ab}, {c, ca, bc}, {ab, bc, ca}});
    }
    Rng rng(seed);
    for (size_t i = 0; i < v.size(); ++i) {
        // Midpoints were appended after the corners, so an index below 12 is an original corner. A
        // spike of 0.15 puts corners at 1.15 and midpoints at 0.94 of the radius, before the
        // jitter.
        float reach = i < 12 ? 1.0f + spike : 1.0f - 0.4f * spike;
        v[i] *= radius * reach * rng.range(0.85f, 1.15f);
    }
    Mesh m;
    for (auto [a, b, c] : split)
        m.add_triangle(v[a], v[b], v[c], glm::vec3(0.0f));
    return m;
}

// Lumpy balls gathered round points: the billows of fire and of smoke.
Mesh billows(const std::vector<glm::vec4>& balls, std::uint64_t seed) {
    Mesh m;
    for (const glm::vec4& ball : balls) {
        // The w of a ball is its radius. Each ball takes the next seed so that no two in a group
        // are lumpy in the same way: five balls from 7 use 7 to 11, which is why the groups in
        // explosion() start well apart.
        Mesh one = burst(ball.w, 0.15f, seed++);
        // burst() builds round the origin, so the ball is moved only once it is finished.
        one.translate(glm::vec3(ball));
        m.append(one);
    }
    return m;
}

// Fire and smoke, as separate nodes that the game grows, lifts and puts out: a bright core in
// orange flames low down, dark smoke billowing above and around them.
Model explosion() {
    Model m = model("Explosion",
                    {material("Flame", {1.0f, 0.42f, 0.08f, 1.0f}, {1.0f, 0.36f, 0.04f}),
                     material("Core", {1.0f, 0.86f, 0.36f, 1.0f}, {1.0f, 0.8f, 0.3f}),
                     material("Smoke", {0.25f, 0.24f, 0.24f, 1.0f}, glm::vec3(0.0f)),
                     material("Ash", {0.42f, 0.41f, 0.4f, 1.0f}, glm::vec3(0.0f))},
                    {});
    // Nodes carry the primitives here, so the root gets none; the indices 0 to 3 still refer to
    // the one material list above.
    Node fire{"Fire", glm::vec3(0.0f), {}, {}};
    fire.primitives = {{billows({{0.0f, 0.0f, 0.0f, 0.85f},
                                 {0.7f, 0.2f, 0.1f, 0.6f},
                                 {-0.65f, 0.15f, -0.1f, 0.65f},
                                 {0.1f, 0.55f, -0.5f, 0.55f},
                                 {-0.1f, -0.3f, 0.55f, 0.55f}},
                                7),
                        0},
                       {billows({{0.0f, 0.05f, 0.0f, 0.6f}}, 20), 1}};
    // These balls are centred between y = 0.9 and 1.7, above the fire's, which reach from -0.3 to
    // 0.55.
    Node smoke{"Smoke", glm::vec3(0.0f), {}, {}};
    smoke.primitives = {
        {billows({{0.0f, 1.1f, 0.1f, 0.8f},
                  {0.8f, 0.9f, 0.3f, 0.6f},
                  {-0.75f, 1.0f, -0.2f, 0.65f},
                  {0.3f, 1.7f, -0.3f, 0.6f}},
                 30),
         2},
        {billows({{-0.3f, 1.6f, 0.4f, 0.5f}, {0.55f, 1.45f, -0.55f, 0.45f}}, 40), 3}};
    m.root.children = {fire, smoke};
    return m;
}

Model missile() {
    Mesh body = tube({0.0f, 0.0f, -0.8f}, {0.0f, 0.0f, 0.45f}, 0.1f, 0.1f, 8);
    // Starts where the body ends and with the same radius, so the two meet without a step.
    Mesh nose = tube({0.0f, 0.0f, 0.45f}, {0.0f, 0.0f, 0.8f}, 0.1f, 0.0f, 8);
    for (int k = 0; k < 4; ++k) {
        // 45, 135, 225 and 315 degrees: the fins form an X when seen from behind.
        float a = glm::half_pi<float>() * static_cast<float>(k) + glm::quarter_pi<float>();
        glm::vec2 d(std::cos(a), std::sin(a));
        // At right angles to the fin's outward direction, so the thickness goes across the fin.
        glm::vec2 side(-d.y, d.x);
        glm::vec3 up(0.015f * side, 0.0f);
        // A small swept fin: root along the body, tip set back.
        Mesh fin = panel({{glm::vec3(0.08f * d, -0.45f), {0.0f, 0.0f, -0.35f}, up},
                          {glm::vec3(0.3f * d, -0.7f), {0.0f, 0.0f, -0.1f}, up}});
        // The root starts at 0.08, inside the body's radius of 0.1, so no gap shows. Root and tip
        // both end at z = -0.8, flush with the tail: -0.45 - 0.35 and -0.7 - 0.1.
        body.append(fin);
    }
    Mesh flame = tube({0.0f, 0.0f, -0.8f}, {0.0f, 0.0f, -1.3f}, 0.08f, 0.0f, 8);
    return model("Missile",
                 {material("Body", {0.85f, 0.86f, 0.88f, 1.0f}, glm::vec3(0.0f)),
                  material("Nose", {0.85f, 0.15f, 0.1f, 1.0f}, glm::vec3(0.0f)),
                  material("Flame", {1.0f, 0.6f, 0.2f, 1.0f}, {1.0f, 0.55f, 0.15f})},
                 {{body, 0}, {nose, 1}, {flame, 2}});
}

Model tracer() {
    // Centred on the origin and thicker at the +z end.
    Mesh streak = tube({0.0f, 0.0f, -0.4f}, {0.0f, 0.0f, 0.4f}, 0.02f, 0.05f, 6);
    return model("Tracer", {material("Tracer", {1.0f, 0.85f, 0.4f, 1.0f}, {1.0f, 0.8f, 0.3f})},
                 {{streak, 0}});
}

Model laser() {
    constexpr float kLength = 40.0f;
    Mesh core = tube({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, kLength}, 0.06f, 0.06f, 6);
    // Three times the core's radius and mostly transparent, with an alpha of 0.35, so the core
    // shows through it. Both tubes start at z = 0, so the origin is the beam's source.
    Mesh halo = tube({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, kLength}, 0.18f, 0.18f, 8);
    return model("Laser",
                 {material("Core", {1.0f, 0.95f, 1.0f, 1.0f}, {1.0f, 0.9f, 1.0f}),
                  material("Halo", {1.0f, 0.15f, 0.5f, 0.35f}, {1.0f, 0.1f, 0.45f})},
                 {{core, 0}, {halo, 1}});
}

}  // namespace

void write_effects(Output& out) {
    out.write_model("models/fx/explosion.glb", explosion(), "effect");
    out.write_model("models/fx/missile.glb", missile(), "effect");
    out.write_model("models/fx/tracer.glb", tracer(), "effect");
    out.write_model("models/fx/laser.glb", laser(), "effect");
}

}  // namespace assetgen
