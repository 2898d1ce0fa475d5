// Track parts, pickups and effects: the sizes and placements the game scales
// and spawns them by.
#include <gtest/gtest.h>

#include <cmath>

#include "asset_folder.h"
#include "model_reader.h"

namespace assets_test {
namespace {

// Starts inside out, so the first point sets both corners; with no points it stays inverted.
struct Box {
    glm::vec3 lo{1e9f}, hi{-1e9f};
};

Box bounds(const std::vector<Triangle>& tris) {
    Box b;
    for (const auto& t : tris) {
        for (const auto& p : t.p) {
            b.lo = glm::min(b.lo, p);
            b.hi = glm::max(b.hi, p);
        }
    }
    return b;
}

// A failed load is recorded with the loader's message but does not stop the helper.
std::vector<Triangle> model(const std::string& path) {
    LoadedModel m = load_glb(asset_dir() / path);
    EXPECT_TRUE(m.loaded) << path << ": " << m.error;
    return triangles(m.gltf);
}

// Whether a ray from `origin` along +z passes through any triangle.
bool ray_hits(const std::vector<Triangle>& tris, glm::vec2 origin) {
    for (const auto& t : tris) {
        // Dropping z turns the ray into a point-in-triangle test in the x-y plane, so depth plays
        // no part.
        glm::vec2 a(t.p[0]), b(t.p[1]), c(t.p[2]);
        auto side = [&](glm::vec2 u, glm::vec2 v) {
            return (v.x - u.x) * (origin.y - u.y) - (v.y - u.y) * (origin.x - u.x);
        };
        // The point is inside when it lies on the same side of all three edges. Either sign
        // counts, so front and back faces both hit, while a point exactly on an edge misses.
        float s0 = side(a, b), s1 = side(b, c), s2 = side(c, a);
        if ((s0 > 0 && s1 > 0 && s2 > 0) || (s0 < 0 && s1 < 0 && s2 < 0)) return true;
    }
    return false;
}

TEST(TrackParts, AreUnitSizedAboutTheOrigin) {
    // With an extent of exactly one on each axis, a scale factor is also the finished size, and
    // the part stays centred on its position.
    for (const char* part : {"wall", "obstacle_box", "obstacle_pillar", "obstacle_arch"}) {
        Box b = bounds(model(std::string("models/track/") + part + ".glb"));
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(b.lo[axis], -0.5f, 1e-4f) << part << " axis " << axis;
            EXPECT_NEAR(b.hi[axis], 0.5f, 1e-4f) << part << " axis " << axis;
        }
    }
}

TEST(TrackParts, TheArchOpensAlongTheTrack) {
    auto arch = model("models/track/obstacle_arch.glb");
    // The first two rays pass through the opening at x = 0, low and higher up. The third, at y =
    // 0.42, meets the top beam, and the last, at x = -0.42, meets a side post.
    EXPECT_FALSE(ray_hits(arch, {0.0f, -0.3f}));
    EXPECT_FALSE(ray_hits(arch, {0.0f, 0.2f}));
    EXPECT_TRUE(ray_hits(arch, {0.0f, 0.42f}));
    EXPECT_TRUE(ray_hits(arch, {-0.42f, -0.3f}));
}

TEST(TrackParts, TheGroundIsAFlatQuadFacingUpWithTheWholeTexture) {
    auto ground = model("models/track/ground.glb");
    ASSERT_EQ(ground.size(), 2u);
    glm::vec2 uv_lo(1e9f), uv_hi(-1e9f);
    for (const auto& t : ground) {
        for (int k = 0; k < 3; ++k) {
            // Exact comparison is meant: 0, 0.5 and 1 have exact float values, so no tolerance is
            // needed.
            EXPECT_EQ(t.p[k].y, 0.0f);
            EXPECT_EQ(t.n[k], glm::vec3(0.0f, 1.0f, 0.0f));
            uv_lo = glm::min(uv_lo, t.uv[k]);
            uv_hi = glm::max(uv_hi, t.uv[k]);
        }
    }
    Box b = bounds(ground);
    EXPECT_EQ(b.lo, glm::vec3(-0.5f, 0.0f, -0.5f));
    EXPECT_EQ(b.hi, glm::vec3(0.5f, 0.0f, 0.5f));
    // The corners of the quad must reach both ends of the image, not just stay within it.
    EXPECT_EQ(uv_lo, glm::vec2(0.0f));
    EXPECT_EQ(uv_hi, glm::vec2(1.0f));
}

TEST(Pickups, AreAboutTwoUnitsAcrossAndGlowInTheirColour) {
    for (const auto& path : files_of_kind("pickup")) {
        SCOPED_TRACE(path);
        LoadedModel m = load_glb(asset_dir() / path);
        Box b = bounds(triangles(m.gltf));
        // Depth along z is left out, so a thin pickup is judged by its face alone.
        float across = std::max(b.hi.x - b.lo.x, b.hi.y - b.lo.y);
        EXPECT_GT(across, 1.5f);
        EXPECT_LT(across, 2.5f);
        const auto& main = m.gltf.materials.at(0);
        for (int c = 0; c < 3; ++c) {
            EXPECT_GT(main.emissiveFactor[c], 0.0);
            // Glow must be above zero yet below the base colour in each channel, so a base colour
            // with a zero channel fails too.
            EXPECT_LT(main.emissiveFactor[c], main.pbrMetallicRoughness.baseColorFactor[c]);
        }
    }
}

TEST(Effects, MissilesFlyNoseFirstAndTheLaserReachesAlongZ) {
    auto missile = model("models/fx/missile.glb");
    Box whole = bounds(missile);
    // The nose points along +z: the tip must lie more than half a unit ahead of the origin.
    EXPECT_GT(whole.hi.z, 0.5f);
    EXPECT_LT(whole.hi.z - whole.lo.z, 3.0f);
    // The fins, the only parts far from the axis, sit at the back.
    for (const auto& t : missile) {
        for (const auto& p : t.p) {
            // Distance from the z axis, taken from x and y only.
            if (glm::length(glm::vec2(p)) > 0.2f) {
                EXPECT_LT(p.z, 0.0f);
            }
        }
    }
    Box laser = bounds(model("models/fx/laser.glb"));
    // The beam starts at the origin and runs forward, so placing it at the muzzle needs no offset.
    EXPECT_NEAR(laser.lo.z, 0.0f, 1e-4f);
    EXPECT_GT(laser.hi.z, 20.0f);
    EXPECT_LT(laser.hi.x - laser.lo.x, 0.5f);
    Box burst = bounds(model("models/fx/explosion.glb"));
    EXPECT_GT(burst.hi.x - burst.lo.x, 2.0f);
}

}  // namespace
}  // namespace assets_test
