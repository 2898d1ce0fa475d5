/*
 * Builds the track's unit meshes about the origin and writes each as a model with one named
 * material, tagged "track". Boxes and the pillar come from the shared shape helpers; the arch and
 * the ground are put together here quad by quad. Each quad is given a point on its inner side,
 * which tells its front from its back.
 */
#include "track_models.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "shapes.h"

namespace assetgen {

namespace {

Model single_mesh(const std::string& name, Mesh mesh, const std::string& material) {
    Model model;
    Material m;
    m.name = material;
    model.materials.push_back(m);
    model.root.name = name;
    // The 0 is the index of the one material pushed above.
    model.root.primitives.push_back({std::move(mesh), 0});
    return model;
}

// A quad whose outward side is given explicitly: the arch is not convex, so no
// single inside point serves all of its faces.
void facing_quad(Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 outward,
                 glm::vec2 ua, glm::vec2 ub, glm::vec2 uc, glm::vec2 ud) {
    // One step behind the quad's centre. `outward` need not have unit length: the arch's front and
    // back faces pass vectors 0.5 long.
    glm::vec3 inside = 0.25f * (a + b + c + d) - outward;
    m.add_quad(a, b, c, d, inside, ua, ub, uc, ud);
}

// Square block with an opening of half-width 0.3 whose top is a half circle.
Mesh arch() {
    constexpr int kArc = 8;
    constexpr float kHole = 0.3f;
    Mesh m;
    // Moves x from -0.5..0.5 to 0..1 and flips y, so the block's top edge gets v = 0.
    auto front_uv = [](glm::vec2 p) { return glm::vec2(p.x + 0.5f, 0.5f - p.y); };
    auto faces = [&](glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d) {
        for (float z : {-0.5f, 0.5f}) {
            facing_quad(m, {a, z}, {b, z}, {c, z}, {d, z}, {0.0f, 0.0f, z}, front_uv(a),
                        front_uv(b), front_uv(c), front_uv(d));
        }
    };
    // Legs, then the crown: the arc fanned against the block's top outline.
    faces({-0.5f, -0.5f}, {-kHole, -0.5f}, {-kHole, 0.0f}, {-0.5f, 0.0f});
    faces({kHole, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.0f}, {kHole, 0.0f});
    // The path is 2 units long: 0.5 up, 1 across, 0.5 down. Its corners fall at t = 0.25 and 0.75,
    // which are steps 2 and 6 of the 8 arc segments; a segment count that is not a multiple of 4
    // would cut the corners off.
    auto outline = [](float t) {  // from (-0.5, 0) up, across the top, down to (0.5, 0)
        float s = 2.0f * t;
        if (s < 0.5f) return glm::vec2(-0.5f, s);
        if (s < 1.5f) return glm::vec2(s - 1.0f, 0.5f);
        return glm::vec2(0.5f, 2.0f - s);
    };
    // Runs left to right like the outline, so equal steps pair up: 0 gives (-0.3, 0), 4 gives (0,
    // 0.3) and 8 gives (0.3, 0).
    auto arc = [](int i) {
        float a = glm::pi<float>() * (1.0f - static_cast<float>(i) / kArc);
        return kHole * glm::vec2(std::cos(a), std::sin(a));
    };
    for (int i = 0; i < kArc; ++i) {
        float t0 = static_cast<float>(i) / kArc, t1 = static_cast<float>(i + 1) / kArc;
        faces(arc(i), arc(i + 1), outline(t1), outline(t0));
        // The underside of the crown, facing into the opening.
        glm::vec2 a = arc(i), b = arc(i + 1);
        // Both ends lie at the same radius, so their sum points at the middle of the chord and is
        // square to it.
        glm::vec2 mid = glm::normalize(a + b);
        facing_quad(m, {a, -0.5f}, {b, -0.5f}, {b, 0.5f}, {a, 0.5f}, {-mid, 0.0f}, {t0, 0.0f},
                    {t1, 0.0f}, {t1, 1.0f}, {t0, 1.0f});
    }
    // Inner faces of the legs and every outer face of the block.
    for (float s : {-1.0f, 1.0f}) {
        facing_quad(m, {s * kHole, -0.5f, -0.5f}, {s * kHole, 0.0f, -0.5f}, {s * kHole, 0.0f, 0.5f},
                    {s * kHole, -0.5f, 0.5f}, {-s, 0.0f, 0.0f}, {0, 1}, {0, 0.5f}, {1, 0.5f},
                    {1, 1});
        facing_quad(m, {s * 0.5f, -0.5f, -0.5f}, {s * 0.5f, 0.5f, -0.5f}, {s * 0.5f, 0.5f, 0.5f},
                    {s * 0.5f, -0.5f, 0.5f}, {s, 0.0f, 0.0f}, {0, 1}, {0, 0}, {1, 0}, {1, 1});
        // Left leg -0.5 to -0.3, right leg 0.3 to 0.5; u stops at 0.2, the leg's width, so the
        // texture is not stretched.
        float x0 = s < 0 ? -0.5f : kHole, x1 = s < 0 ? -kHole : 0.5f;
        facing_quad(m, {x0, -0.5f, -0.5f}, {x1, -0.5f, -0.5f}, {x1, -0.5f, 0.5f}, {x0, -0.5f, 0.5f},
                    {0.0f, -1.0f, 0.0f}, {0, 0}, {0.2f, 0}, {0.2f, 1}, {0, 1});
    }
    facing_quad(m, {-0.5f, 0.5f, -0.5f}, {0.5f, 0.5f, -0.5f}, {0.5f, 0.5f, 0.5f},
                {-0.5f, 0.5f, 0.5f}, {0.0f, 1.0f, 0.0f}, {0, 1}, {1, 1}, {1, 0}, {0, 0});
    return m;
}

Mesh ground() {
    Mesh m;
    // The inner point lies below the quad, so it faces up.
    m.add_quad({-0.5f, 0.0f, 0.5f}, {0.5f, 0.0f, 0.5f}, {0.5f, 0.0f, -0.5f}, {-0.5f, 0.0f, -0.5f},
               {0.0f, -1.0f, 0.0f}, {0, 0}, {1, 0}, {1, 1}, {0, 1});
    return m;
}

}  // namespace

void write_track_models(Output& out) {
    const glm::vec3 lo(-0.5f), hi(0.5f);
    out.write_model("models/track/wall.glb", single_mesh("Wall", box(lo, hi), "Wall"), "track");
    out.write_model("models/track/obstacle_box.glb",
                    single_mesh("ObstacleBox", box(lo, hi), "Obstacle"), "track");
    out.write_model(
        "models/track/obstacle_pillar.glb",
        single_mesh("ObstaclePillar", tube({0.0f, -0.5f, 0.0f}, {0.0f, 0.5f, 0.0f}, 0.5f, 0.5f, 16),
                    "Obstacle"),
        "track");
    out.write_model("models/track/obstacle_arch.glb",
                    single_mesh("ObstacleArch", arch(), "Obstacle"), "track");
    out.write_model("models/track/ground.glb", single_mesh("Ground", ground(), "Ground"), "track");
}

}  // namespace assetgen
