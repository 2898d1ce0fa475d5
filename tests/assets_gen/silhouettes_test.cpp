// A player must tell the eleven aircraft apart by outline alone: their top and
// side views, rasterised coarsely in one common frame, must all differ clearly.
#include <gtest/gtest.h>

#include <bitset>
#include <cmath>

#include "asset_folder.h"
#include "model_reader.h"

namespace assets_test {
namespace {

constexpr int kGrid = 32;
constexpr float kHalfFrame = 7.5f;  // units from the origin to the frame's edge
using Mask = std::bitset<2 * kGrid * kGrid>;

// Marks the grid cells whose centres a triangle covers, projected onto axes a, b.
void rasterise(Mask& mask, size_t offset, const Triangle& t, int a, int b) {
    auto to_grid = [](float v) { return (v + kHalfFrame) / (2.0f * kHalfFrame) * kGrid; };
    glm::vec2 p[3];
    for (int k = 0; k < 3; ++k)
        p[k] = {to_grid(t.p[k][a]), to_grid(t.p[k][b])};
    auto edge = [](glm::vec2 u, glm::vec2 v, glm::vec2 q) {
        return (v.x - u.x) * (q.y - u.y) - (v.y - u.y) * (q.x - u.x);
    };
    float area = edge(p[0], p[1], p[2]);
    if (std::fabs(area) < 1e-9f) return;
    int x0 = std::max(0, static_cast<int>(std::floor(std::min({p[0].x, p[1].x, p[2].x}))));
    int x1 = std::min(kGrid - 1, static_cast<int>(std::ceil(std::max({p[0].x, p[1].x, p[2].x}))));
    int y0 = std::max(0, static_cast<int>(std::floor(std::min({p[0].y, p[1].y, p[2].y}))));
    int y1 = std::min(kGrid - 1, static_cast<int>(std::ceil(std::max({p[0].y, p[1].y, p[2].y}))));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            glm::vec2 q(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            float w0 = edge(p[1], p[2], q) / area, w1 = edge(p[2], p[0], q) / area;
            if (w0 >= 0 && w1 >= 0 && w0 + w1 <= 1)
                mask.set(offset + static_cast<size_t>(y * kGrid + x));
        }
    }
}

Mask outline(const std::string& name) {
    LoadedModel m = load_glb(asset_dir() / "models/aircraft" / (name + ".glb"));
    Mask mask;
    for (const auto& t : triangles(m.gltf, find_node(m.gltf, "Body"))) {
        rasterise(mask, 0, t, 0, 2);              // from above: span by length
        rasterise(mask, kGrid * kGrid, t, 2, 1);  // from the side: length by height
    }
    return mask;
}

TEST(Silhouettes, EveryPairOfAircraftDiffersClearly) {
    const auto& list = aircraft_list();
    std::vector<Mask> masks;
    for (const auto& a : list)
        masks.push_back(outline(a.at("name")));
    for (size_t i = 0; i < masks.size(); ++i) {
        EXPECT_GT(masks[i].count(), 100u) << list[i].at("name") << " is too small to read";
        for (size_t j = i + 1; j < masks.size(); ++j) {
            size_t differ = (masks[i] ^ masks[j]).count();
            size_t either = (masks[i] | masks[j]).count();
            // At least a fifth of the cells either covers belong to one only.
            EXPECT_GE(differ * 5, either)
                << list[i].at("name") << " and " << list[j].at("name") << " differ in " << differ
                << " of " << either << " cells";
        }
    }
}

}  // namespace
}  // namespace assets_test
