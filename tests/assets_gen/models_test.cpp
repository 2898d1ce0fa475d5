// Every generated model loads in a standard glTF reader and holds sound geometry.
#include <gtest/gtest.h>

#include <cmath>

#include "asset_folder.h"
#include "model_reader.h"

namespace assets_test {
namespace {

// Selects by file extension, not by kind, so models of a new kind are covered without a change
// here.
std::vector<std::string> model_paths() {
    std::vector<std::string> paths;
    for (const auto& [path, entry] : manifest().at("files").items()) {
        if (path.ends_with(".glb")) paths.push_back(path);
    }
    return paths;
}

TEST(Models, ThereIsOneModelPerTrackPartPickupAndEffectBesideTheAircraft) {
    // The aircraft count follows the hangar list, while the other three are fixed and must be
    // changed along with the generator.
    EXPECT_EQ(files_of_kind("aircraft").size(), aircraft_list().size());
    EXPECT_EQ(files_of_kind("track").size(), 5u);
    EXPECT_EQ(files_of_kind("pickup").size(), 5u);
    EXPECT_EQ(files_of_kind("effect").size(), 4u);
}

TEST(Models, EveryModelLoadsWithoutErrorsOrWarnings) {
    for (const auto& path : model_paths()) {
        SCOPED_TRACE(path);
        LoadedModel m = load_glb(asset_dir() / path);
        // These expectations do not stop the loop, so one run reports every model that fails.
        EXPECT_TRUE(m.loaded);
        EXPECT_EQ(m.error, "");
        EXPECT_EQ(m.warning, "");
    }
}

TEST(Models, ManifestNamesTheNodesAndCountsTheTriangles) {
    for (const auto& path : model_paths()) {
        SCOPED_TRACE(path);
        LoadedModel m = load_glb(asset_dir() / path);
        std::vector<std::string> names;
        for (const auto& n : m.gltf.nodes)
            names.push_back(n.name);
        // The manifest is const, where [] needs a key that exists; the path came from the manifest
        // itself.
        const auto& entry = manifest()["files"][path];
        // Compared as ordered lists: the names must stand in glTF node index order.
        EXPECT_EQ(entry.at("nodes").get<std::vector<std::string>>(), names);
        // Triangles are counted per node reached from the scene, so a mesh shared by two nodes
        // counts twice.
        EXPECT_EQ(entry.at("triangles").get<size_t>(), triangles(m.gltf).size());
    }
}

// Flat shading: each corner carries the unit face normal that the winding gives,
// so lighting and back-face culling agree.
TEST(Models, NormalsAreUnitFaceNormalsMatchingTheWinding) {
    for (const auto& path : model_paths()) {
        SCOPED_TRACE(path);
        LoadedModel m = load_glb(asset_dir() / path);
        int bad = 0;
        for (const auto& t : triangles(m.gltf)) {
            // The cross product of two edges points to the side from which the corners run
            // counter-clockwise, which glTF takes as the front.
            glm::vec3 face = glm::normalize(glm::cross(t.p[1] - t.p[0], t.p[2] - t.p[0]));
            for (int k = 0; k < 3; ++k) {
                bool finite =
                    std::isfinite(t.p[k].x) && std::isfinite(t.p[k].y) && std::isfinite(t.p[k].z);
                // A dot product of 0.999 allows about 2.6 degrees between the stored normal and
                // the face.
                if (!finite || std::fabs(glm::length(t.n[k]) - 1.0f) > 1e-3f ||
                    glm::dot(face, t.n[k]) < 0.999f) {
                    ++bad;
                }
            }
        }
        EXPECT_EQ(bad, 0);
    }
}

TEST(Models, TextureCoordinatesStayOnTheImage) {
    for (const auto& path : model_paths()) {
        SCOPED_TRACE(path);
        LoadedModel m = load_glb(asset_dir() / path);
        // Corners are counted and checked once per model, which keeps a bad model from flooding
        // the log.
        int outside = 0;
        for (const auto& t : triangles(m.gltf)) {
            for (const auto& uv : t.uv)
                outside += uv.x < 0.0f || uv.x > 1.0f || uv.y < 0.0f || uv.y > 1.0f;
        }
        EXPECT_EQ(outside, 0);
    }
}

// Closed parts enclose positive volume when every face is wound outwards.
TEST(Models, FacesPointOutwards) {
    for (const auto& path : model_paths()) {
        SCOPED_TRACE(path);
        LoadedModel m = load_glb(asset_dir() / path);
        // Each node is measured alone, so an inside-out part cannot hide behind the larger volume
        // of another.
        for (size_t i = 0; i < m.gltf.nodes.size(); ++i) {
            if (m.gltf.nodes[i].mesh < 0) continue;
            double volume = 0.0;
            for (const auto& t : triangles(m.gltf, static_cast<int>(i))) {
                // Signed volume of the tetrahedron from the origin to the face: corners (1,0,0),
                // (0,1,0), (0,0,1) give 1/6. Faces turned towards the origin subtract, so for a
                // closed part the sum does not depend on where it stands.
                volume += glm::dot(t.p[0], glm::cross(t.p[1], t.p[2])) / 6.0;
            }
            // The ground is a single open quad; everything else is solid.
            if (path != "models/track/ground.glb") {
                EXPECT_GT(volume, 0.0) << m.gltf.nodes[i].name;
            }
        }
    }
}

}  // namespace
}  // namespace assets_test
