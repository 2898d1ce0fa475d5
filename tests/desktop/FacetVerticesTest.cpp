/*
 * Checks how an indexed mesh is unrolled into three vertices a triangle, each carrying a facet
 * normal and the uv gradients of its triangle. The tests build small meshes by hand, pass them to
 * FacetVertices and compare the result with geometry worked out from the same positions, uvs and
 * normals. They share no state, though two of them start from the same folded pair.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/platform/gles/FacetVertices.h"

namespace {

using engine::FacetVertex;
using engine::Mesh;

// Two facets folded along a shared edge, from corners 1 and 2 shared by both (as an indexed
// mesh shares them); the second facet's uvs are stretched and turned.
Mesh FoldedPair() {
    Mesh mesh;
    mesh.name = "fold";
    mesh.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 1}};
    mesh.uvs = {{0, 0}, {1, 0}, {0, 1}, {3, -2}};
    mesh.normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    // The second facet runs 3, 2, 1, so its winding gives (-1, 0, -1) x (0, -1, -1) = (-1, -1, 1),
    // which lies on the same side as the corners' normals and is not flipped.
    mesh.indices = {0, 1, 2, 3, 2, 1};
    return mesh;
}

TEST(FacetVerticesTest, EveryTriangleHasItsOwnCornersWithItsOwnNormal) {
    const Mesh mesh = FoldedPair();
    const std::vector<FacetVertex> vertices = engine::FacetVertices(mesh);
    ASSERT_EQ(vertices.size(), 6u);
    for (size_t corner = 0; corner < 6; ++corner) {
        EXPECT_EQ(vertices[corner].position, mesh.positions[mesh.indices[corner]]) << corner;
        EXPECT_EQ(vertices[corner].uv, mesh.uvs[mesh.indices[corner]]) << corner;
    }
    // The shared corners carry each facet's normal, not one for both.
    const glm::vec3 flat(0, 0, 1);
    const glm::vec3 folded = glm::normalize(glm::vec3(-1, -1, 1));
    for (size_t corner = 0; corner < 6; ++corner) {
        const glm::vec4 n = vertices[corner].normal;
        EXPECT_NEAR(glm::distance(glm::vec3(n), corner < 3 ? flat : folded), 0.0f, 1e-6f) << corner;
        EXPECT_EQ(n.w, 0.0f) << corner;
    }
}

TEST(FacetVerticesTest, GradientsGiveTheChangeOfUvAlongEveryEdgeWithinTheFacet) {
    const Mesh mesh = FoldedPair();
    const std::vector<FacetVertex> vertices = engine::FacetVertices(mesh);
    for (size_t first = 0; first < vertices.size(); first += 3) {
        SCOPED_TRACE(first);
        const FacetVertex& a = vertices[first];
        for (size_t other = first + 1; other < first + 3; ++other) {
            const FacetVertex& b = vertices[other];
            const glm::vec3 edge = b.position - a.position;
            // In the second facet u changes by -3 and -2 along the two edges leaving corner 3.
            // Together with a zero along the normal, that makes its u gradient (4/3, 1/3, 5/3).
            EXPECT_NEAR(glm::dot(a.uGradient, edge), b.uv.x - a.uv.x, 1e-5f);
            EXPECT_NEAR(glm::dot(a.vGradient, edge), b.uv.y - a.uv.y, 1e-5f);
        }
        // Two edges leave the part of a gradient along the normal open; holding it at zero leaves
        // just one answer.
        EXPECT_NEAR(glm::dot(a.uGradient, glm::vec3(a.normal)), 0.0f, 1e-6f);
        EXPECT_NEAR(glm::dot(a.vGradient, glm::vec3(a.normal)), 0.0f, 1e-6f);
        for (size_t other = first + 1; other < first + 3; ++other) {
            EXPECT_EQ(vertices[other].uGradient, a.uGradient);
            EXPECT_EQ(vertices[other].vGradient, a.vGradient);
        }
    }
}

// The winding gives (0, 0, 6), scaled to unit length, and the sum of the corners' normals turns it
// over when it points the other way. In the leaning case the z parts add up to -0.4 + 0.8 - 0.8 =
// -0.4, so the result is -z although one corner says +z. The w is 1 when the normals pick no side,
// being absent or at right angles to the facet.
TEST(FacetVerticesTest, TheNormalTakesTheSideOfTheCornersNormalsOrNoneWithoutThem) {
    struct Case {
        const char* name;
        std::vector<glm::vec3> normals;
        glm::vec4 expected;
    };
    for (const Case& c : {
             Case{"along the winding", {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}}, {0, 0, 1, 0}},
             Case{"against the winding", {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}}, {0, 0, -1, 0}},
             // Smooth normals leaning away: their sum still says which side.
             Case{"leaning, their sum against",
                  {{0, 0.9f, -0.4f}, {0.6f, 0, 0.8f}, {-0.6f, 0, -0.8f}},
                  {0, 0, -1, 0}},
             Case{"no normals", {}, {0, 0, 1, 1}},
             Case{"normals along the facet", {{1, 0, 0}, {1, 0, 0}, {1, 0, 0}}, {0, 0, 1, 1}},
         }) {
        SCOPED_TRACE(c.name);
        Mesh mesh;
        mesh.positions = {{0, 0, 0}, {2, 0, 0}, {0, 3, 0}};
        mesh.normals = c.normals;
        const std::vector<FacetVertex> vertices = engine::FacetVertices(mesh);
        ASSERT_EQ(vertices.size(), 3u);
        for (const FacetVertex& v : vertices) {
            EXPECT_EQ(v.normal, c.expected);
            // Without uvs nothing bends the facet.
            EXPECT_EQ(v.uGradient, glm::vec3(0.0f));
            EXPECT_EQ(v.vGradient, glm::vec3(0.0f));
        }
    }
}

// The corners lie on one line, so the cross product is zero and normalising it would give NaN,
// which fails these comparisons. The uvs do differ, so the zero gradients come from the shape and
// not from missing uvs.
TEST(FacetVerticesTest, ADegenerateTriangleGetsNoNormalNorGradients) {
    Mesh mesh;
    mesh.positions = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}};
    mesh.uvs = {{0, 0}, {1, 0}, {0, 1}};
    const std::vector<FacetVertex> vertices = engine::FacetVertices(mesh);
    ASSERT_EQ(vertices.size(), 3u);
    for (const FacetVertex& v : vertices) {
        EXPECT_EQ(glm::vec3(v.normal), glm::vec3(0.0f));
        EXPECT_EQ(v.uGradient, glm::vec3(0.0f));
        EXPECT_EQ(v.vGradient, glm::vec3(0.0f));
    }
}

}  // namespace
