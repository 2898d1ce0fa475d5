/*
 * Builds five pickup models from the solids of shapes.h and writes each to its own binary glTF
 * file. Each builder makes one mesh per material, and pickup() wraps both into a single-node model
 * whose name also becomes the file name. The number beside a mesh is the place of its material in
 * the list, so reordering the materials means renumbering the parts.
 */
#include "pickups.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "shapes.h"

namespace assetgen {

namespace {

constexpr float kTau = glm::two_pi<float>();

Material glowing(const std::string& name, glm::vec3 colour) {
    Material m;
    m.name = name;
    m.base_color = {colour.r, colour.g, colour.b, 1.0};
    // A third of the colour as glow: bright enough to read, still shaded.
    m.emissive = {0.3 * colour.r, 0.3 * colour.g, 0.3 * colour.b};
    m.roughness = 0.4;
    return m;
}

// Points start at the top (+y) and run towards +x, since sine drives x and cosine drives y. A turn
// of half a step puts a flat edge on top instead of a corner.
std::vector<glm::vec2> ring_points(float radius, int corners, float turn) {
    std::vector<glm::vec2> pts;
    for (int i = 0; i < corners; ++i) {
        float a = turn + kTau * static_cast<float>(i) / static_cast<float>(corners);
        pts.push_back(radius * glm::vec2(std::sin(a), std::cos(a)));
    }
    return pts;
}

Model pickup(const std::string& tag, std::vector<Material> materials,
             std::vector<Primitive> parts) {
    Model model;
    model.materials = std::move(materials);
    model.root.name = tag;
    model.root.primitives = std::move(parts);
    return model;
}

// Five points with a raised ridge to each face, faceted like a cut gem.
Model star() {
    Mesh m;
    const int tips = 5;
    std::vector<glm::vec3> rim;
    for (int i = 0; i < 2 * tips; ++i) {
        float a = kTau * static_cast<float>(i) / static_cast<float>(2 * tips);
        // Even points are tips at radius 1, odd ones the notches between them, so the first tip
        // points straight up.
        float r = i % 2 == 0 ? 1.0f : 0.42f;
        rim.push_back({r * std::sin(a), r * std::cos(a), 0.0f});
    }
    for (size_t i = 0; i < rim.size(); ++i) {
        const glm::vec3 &p = rim[i], &q = rim[(i + 1) % rim.size()];
        m.add_triangle({0.0f, 0.0f, 0.32f}, p, q, glm::vec3(0.0f));
        m.add_triangle({0.0f, 0.0f, -0.32f}, p, q, glm::vec3(0.0f));
    }
    return pickup("BonusScore", {glowing("Gold", {1.0f, 0.78f, 0.1f})}, {{m, 0}});
}

Model clock() {
    Mesh ring = torus(0.85f, 0.14f, 24, 8);
    Mesh face;
    face.append(tube({0.0f, 0.0f, 0.0f}, {0.0f, 0.55f, 0.0f}, 0.06f, 0.06f, 4));
    face.append(tube({0.0f, 0.0f, 0.0f}, {0.38f, 0.0f, 0.0f}, 0.07f, 0.07f, 4));
    face.append(tube({0.0f, 0.0f, -0.08f}, {0.0f, 0.0f, 0.08f}, 0.1f, 0.1f, 8));
    // Four ticks at 12, 3, 6 and 9 o'clock, from 0.62 * 0.9 = 0.56 to 0.62 * 1.12 = 0.69, just
    // short of the ring's inner edge at 0.85 - 0.14 = 0.71.
    for (auto p : ring_points(0.62f, 4, 0.0f)) {
        face.append(tube(glm::vec3(p * 0.9f, 0.0f), glm::vec3(p * 1.12f, 0.0f), 0.05f, 0.05f, 4));
    }
    return pickup("BonusTime",
                  {glowing("Green", {0.15f, 0.85f, 0.3f}), glowing("Face", {0.95f, 1.0f, 0.95f})},
                  {{ring, 0}, {face, 1}});
}

Model chevrons() {
    Mesh m;
    const float t = 0.3f;
    for (float y : {-0.6f, 0.0f, 0.6f}) {
        glm::vec2 apex(0.0f, y + 0.35f);
        // Each chevron is two convex halves meeting at the apex, because prism() fans its end
        // faces from the mean of the corners, and for a whole V that point would fall outside the
        // shape.
        for (float s : {-1.0f, 1.0f}) {
            glm::vec2 tip(s * 0.8f, y - 0.35f);
            m.append(prism({apex, tip, tip - glm::vec2(0.0f, t), apex - glm::vec2(0.0f, t)}, -0.15f,
                           0.15f));
        }
    }
    return pickup("BonusBoost", {glowing("Blue", {0.15f, 0.45f, 1.0f})}, {{m, 0}});
}

Model brake_sign() {
    Mesh sign = prism(ring_points(1.0f, 8, kTau / 16.0f), -0.12f, 0.12f);
    // Half as deep again as the octagon (0.18 against 0.12), so the bar stands out by 0.06 on both
    // faces instead of vanishing inside it.
    Mesh bar = box({-0.62f, -0.16f, -0.18f}, {0.62f, 0.16f, 0.18f});
    return pickup("MalusBrake",
                  {glowing("Red", {0.9f, 0.1f, 0.1f}), glowing("White", {1.0f, 1.0f, 1.0f})},
                  {{sign, 0}, {bar, 1}});
}

Model hourglass() {
    Mesh glass = tube({0.0f, 0.82f, 0.0f}, {0.0f, 0.02f, 0.0f}, 0.6f, 0.08f, 8);
    glass.append(tube({0.0f, -0.82f, 0.0f}, {0.0f, -0.02f, 0.0f}, 0.6f, 0.08f, 8));
    Mesh frame = tube({0.0f, 0.82f, 0.0f}, {0.0f, 0.96f, 0.0f}, 0.75f, 0.75f, 8);
    frame.append(tube({0.0f, -0.96f, 0.0f}, {0.0f, -0.82f, 0.0f}, 0.75f, 0.75f, 8));
    // The ring is laid flat by using its second coordinate as z. At radius 0.66 the posts clear
    // the glass (0.6) and stay under the end plates (0.75).
    for (auto p : ring_points(0.66f, 3, 0.0f)) {
        frame.append(tube({p.x, -0.82f, p.y}, {p.x, 0.82f, p.y}, 0.05f, 0.05f, 4));
    }
    return pickup("MalusTime",
                  {glowing("Purple", {0.65f, 0.25f, 0.95f}), glowing("Frame", {0.35f, 0.1f, 0.5f})},
                  {{glass, 0}, {frame, 1}});
}

}  // namespace

void write_pickups(Output& out) {
    for (const Model& m : {star(), clock(), chevrons(), brake_sign(), hourglass()}) {
        out.write_model("models/pickups/" + m.root.name + ".glb", m, "pickup");
    }
}

}  // namespace assetgen
