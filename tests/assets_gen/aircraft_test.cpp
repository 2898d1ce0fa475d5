// The hangar's models: node tree, size and proportions the game relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "asset_folder.h"
#include "model_reader.h"

namespace assets_test {
namespace {

// Silhouettes that must have a "Propeller" node; for any other the tests look for "Exhaust". A new
// propeller type has to be added here.
const std::set<std::string> kPropellerSilhouettes = {
    "biplane", "triplane", "racer", "floatplane", "fighter", "fighter_bubble", "gullwing"};

// Starts inside out, so the first point added sets both corners. With no points the width stays
// negative, and the size checks fail instead of passing on an empty mesh.
struct Bounds {
    glm::vec3 lo{1e9f}, hi{-1e9f};
    void add(glm::vec3 p) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
};

Bounds bounds_of(const std::vector<Triangle>& tris) {
    Bounds b;
    for (const auto& t : tris) {
        for (const auto& p : t.p)
            b.add(p);
    }
    return b;
}

// Weights each triangle's centre by its area, half the length of the cross product of two edges,
// so finely divided parts do not pull the result towards them. Without any area the result is not
// a number, and the less-than checks on it fail.
glm::vec3 area_centroid(const std::vector<Triangle>& tris) {
    glm::vec3 sum(0.0f);
    float total = 0.0f;
    for (const auto& t : tris) {
        float a = 0.5f * glm::length(glm::cross(t.p[1] - t.p[0], t.p[2] - t.p[0]));
        sum += a * (t.p[0] + t.p[1] + t.p[2]) / 3.0f;
        total += a;
    }
    return sum / total;
}

class Aircraft : public testing::TestWithParam<int> {
protected:
    // The parameter is an index into the aircraft list. A failed assertion here makes GoogleTest
    // skip the test body, so the tests can rely on a loaded model.
    void SetUp() override {
        const auto& entry = aircraft_list().at(GetParam());
        name = entry.at("name");
        silhouette = entry.at("silhouette");
        model = load_glb(asset_dir() / "models/aircraft" / (name + ".glb"));
        ASSERT_TRUE(model.loaded) << model.error;
    }
    const tinygltf::Node& node(const std::string& n) {
        return model.gltf.nodes.at(find_node(model.gltf, n));
    }
    std::string name, silhouette;
    LoadedModel model;
};

TEST_P(Aircraft, RootIsNamedAfterTheAircraftWithBodyAndItsDrive) {
    const auto& g = model.gltf;
    ASSERT_EQ(g.scenes.at(0).nodes.size(), 1u);
    const auto& root = g.nodes.at(g.scenes[0].nodes[0]);
    EXPECT_EQ(root.name, name);
    std::vector<std::string> children;
    for (int c : root.children)
        children.push_back(g.nodes.at(c).name);
    std::string drive = kPropellerSilhouettes.count(silhouette) ? "Propeller" : "Exhaust";
    // Compares the whole list, so the order counts and further children under the root are not
    // allowed.
    EXPECT_EQ(children, (std::vector<std::string>{"Body", drive}));
}

TEST_P(Aircraft, IsLowPolyAndAboutTenUnitsAcross) {
    size_t count = triangles(model.gltf).size();
    EXPECT_GE(count, 300u);
    EXPECT_LE(count, 1500u);
    Bounds b = bounds_of(triangles(model.gltf, find_node(model.gltf, "Body")));
    // Accepts a body from 8.3 to 11.7 units wide. The propeller or exhaust is left out, since only
    // "Body" is measured.
    EXPECT_NEAR(b.hi.x - b.lo.x, 10.0f, 1.7f);
    EXPECT_NEAR(b.hi.x, -b.lo.x, 0.01f) << "symmetric about x = 0";
    EXPECT_GT(b.hi.z - b.lo.z, 5.0f);
    EXPECT_LT(b.hi.z - b.lo.z, 13.0f);
}

TEST_P(Aircraft, OriginIsTheCentreOfTheBody) {
    // The centre is that of the surface area, not of the bounding box, so a long thin tail shifts
    // it only by its share of the surface.
    glm::vec3 c = area_centroid(triangles(model.gltf, find_node(model.gltf, "Body")));
    EXPECT_LT(glm::length(c), 0.01f);
}

TEST_P(Aircraft, BodyTakesThePaintAndTheDriveSitsAtItsEnd) {
    const auto& g = model.gltf;
    const auto& body_prim = g.meshes.at(node("Body").mesh).primitives.at(0);
    const auto& paint = g.materials.at(body_prim.material);
    EXPECT_TRUE(paint.extras.Has("paint"));
    EXPECT_TRUE(paint.values.find("baseColorTexture") == paint.values.end());
    Bounds body = bounds_of(triangles(g, find_node(g, "Body")));
    if (kPropellerSilhouettes.count(silhouette)) {
        const auto& prop = node("Propeller");
        ASSERT_EQ(prop.translation.size(), 3u);
        // On the centre line at the nose, spinning about its own z.
        EXPECT_NEAR(prop.translation[0], 0.0, 1e-4);
        EXPECT_NEAR(prop.translation[2], body.hi.z, 0.3);
        // Works on a copy, so the fixture's model keeps its translation. Clearing it lets the
        // blades be measured about the node's own origin, which is the point they turn around.
        LoadedModel alone = model;
        alone.gltf.nodes[find_node(alone.gltf, "Propeller")].translation.clear();
        auto prop_tris = triangles(alone.gltf, find_node(alone.gltf, "Propeller"));
        Bounds blades = bounds_of(prop_tris);
        glm::vec3 balance = area_centroid(prop_tris);
        // Only x and y are compared, because an offset along the spin axis does not unbalance the
        // propeller.
        EXPECT_LT(glm::length(glm::vec2(balance)), 0.02f) << "balanced about the spin axis";
        EXPECT_GT(blades.hi.y, 0.8f);
        EXPECT_LT(blades.hi.z - blades.lo.z, 1.0f) << "a disc across z, not along it";
    } else {
        const auto& exhaust = node("Exhaust");
        const auto& glow = g.materials.at(g.meshes.at(exhaust.mesh).primitives.at(0).material);
        // Takes the strongest channel, so a flame of any hue passes if one component is above 0.5.
        EXPECT_GT(*std::max_element(glow.emissiveFactor.begin(), glow.emissiveFactor.end()), 0.5);
        Bounds flame = bounds_of(triangles(g, find_node(g, "Exhaust")));
        // Limits are relative to the body's lowest z, its tail end: a body starting at z = -6
        // needs the flame to start below -2.5.
        EXPECT_LT(flame.lo.z, body.lo.z + 3.5f) << "behind the wing, at the jet exits";
        EXPECT_LT(flame.hi.z, 0.0f);
    }
}

// Makes one set of tests per list entry, named after the aircraft. The list is read while tests
// are being registered, before any runs, and the names must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Hangar, Aircraft,
                         testing::Range(0, static_cast<int>(aircraft_list().size())),
                         [](const testing::TestParamInfo<int>& info) {
                             return aircraft_list().at(info.param).at("name").get<std::string>();
                         });

}  // namespace
}  // namespace assets_test
