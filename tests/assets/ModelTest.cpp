/*
 * Loads generated GLB files through engine::Assets and compares the models with the values they
 * were written from. The fixture writes the shared test model into a temporary folder before each
 * test, and some tests add files beside it; LoadModel takes the path without ".glb". The second
 * half is a table of unusable files, including edits of a one-triangle document, which all run
 * through one parameterised test. Each must fail with an AssetError that names the path and the
 * problem.
 */
#include <functional>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/assets/Assets.h"
#include "tests/assets/Files.h"
#include "tests/assets/TestModel.h"
#include "tests/store/TempDir.h"

namespace {

using assets_test::Glb;

// Compares by distance, so the tolerance covers the whole vector and not each component, and
// prints the actual value on failure.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const std::string& what) {
    EXPECT_LT(glm::distance(actual, expected), 1e-5f)
        << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

class ModelTest : public testing::Test {
protected:
    // Writing the file after assets is constructed is enough, because the tests call LoadModel
    // only once this body has run.
    ModelTest() { assets_test::TestModelGlb().Write(dir.path() / "models/plane.glb"); }

    store_test::TempDir dir;
    engine::Assets assets{dir.path()};
};

TEST_F(ModelTest, NodesKeepNamesParentsPosesAndMeshes) {
    const auto model = assets.LoadModel("models/plane");
    EXPECT_EQ(model->path, "models/plane");
    const auto& expected = assets_test::TestNodes();
    ASSERT_EQ(model->nodes.size(), expected.size());
    // Nodes are matched by index, so the loader must keep the file's order even where a child
    // comes before its parent, as "Propeller" does.
    for (size_t i = 0; i < expected.size(); ++i) {
        const engine::ModelNode& node = model->nodes[i];
        const assets_test::WrittenNode& written = expected[i];
        SCOPED_TRACE(written.name);
        EXPECT_EQ(node.name, written.name);
        EXPECT_EQ(node.parent, written.parent);
        EXPECT_EQ(node.mesh, written.mesh);
        EXPECT_EQ(node.material, written.material);
        ExpectNear(node.position, written.position, "position");
        ExpectNear(node.scale, written.scale, "scale");
        // q and -q are the same turn.
        EXPECT_NEAR(std::abs(glm::dot(node.rotation, written.rotation)), 1.0f, 1e-5f);
    }
}

// Builds the expected mesh by appending the primitives of each written mesh in order. The blade
// has no normals or uvs, so those arrays must come out empty and not be filled with defaults.
TEST_F(ModelTest, PrimitivesOfAMeshAreJoinedWhateverTheirIndexType) {
    const auto model = assets.LoadModel("models/plane");
    const auto& expected = assets_test::TestMeshes();
    ASSERT_EQ(model->meshes.size(), expected.size());
    for (size_t m = 0; m < expected.size(); ++m) {
        const engine::Mesh& mesh = *model->meshes[m];
        SCOPED_TRACE(expected[m].name);
        EXPECT_EQ(mesh.name, expected[m].name);
        std::vector<glm::vec3> positions, normals;
        std::vector<glm::vec2> uvs;
        std::vector<uint32_t> indices;
        for (const auto& p : expected[m].primitives) {
            // Indices count from the start of their own primitive, so they are shifted by the
            // vertices already joined. The hull's first primitive has 3 vertices, which turns the
            // second's 0, 1, 2, 0, 2, 3 into 3, 4, 5, 3, 5, 6. This must happen before the
            // positions are appended below.
            for (uint32_t i : p.indices)
                indices.push_back(static_cast<uint32_t>(positions.size()) + i);
            positions.insert(positions.end(), p.positions.begin(), p.positions.end());
            normals.insert(normals.end(), p.normals.begin(), p.normals.end());
            uvs.insert(uvs.end(), p.uvs.begin(), p.uvs.end());
        }
        EXPECT_EQ(mesh.positions, positions);
        EXPECT_EQ(mesh.normals, normals);
        EXPECT_EQ(mesh.uvs, uvs);
        EXPECT_EQ(mesh.indices, indices);
    }
}

// Puts positions and normals in one buffer view, so a reader that assumes tightly packed data
// would mix the two.
TEST_F(ModelTest, InterleavedVerticesAreReadByTheirStride) {
    struct Vertex {
        glm::vec3 position, normal;
    };
    const std::vector<Vertex> vertices = {
        {{0, 0, 0}, {0, 0, 1}}, {{1, 0, 0}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}}};
    Glb glb;
    const int positions = glb.Accessor(vertices, assets_test::kFloat, "VEC3");
    // Each vertex is two vec3 values, 24 bytes, while one VEC3 element is 12; without the stride
    // the second position would be read from the first normal.
    glb.doc["bufferViews"][0]["byteStride"] = sizeof(Vertex);
    glb.doc["accessors"][0]["count"] = vertices.size();
    nlohmann::json normals = glb.doc["accessors"][0];
    // The second accessor shares the view but starts 12 bytes in, at the first normal. It is
    // pushed right after the first, which is why its index is positions + 1 below.
    normals["byteOffset"] = sizeof(glm::vec3);
    glb.doc["accessors"].push_back(normals);
    glb.doc["meshes"] = {
        {{"primitives", {{{"attributes", {{"POSITION", positions}, {"NORMAL", positions + 1}}}}}}}};
    glb.doc["nodes"] = {{{"mesh", 0}}};
    glb.Write(dir.path() / "models/interleaved.glb");

    const engine::Mesh& mesh = *assets.LoadModel("models/interleaved")->meshes.at(0);
    ASSERT_EQ(mesh.positions.size(), vertices.size());
    ASSERT_EQ(mesh.normals.size(), vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        EXPECT_EQ(mesh.positions[i], vertices[i].position) << i;
        EXPECT_EQ(mesh.normals[i], vertices[i].normal) << i;
    }
    EXPECT_EQ(mesh.indices, (std::vector<uint32_t>{0, 1, 2}));  // unindexed: in order
}

// The limits are worked out by hand from TestMeshes. The hull's need both of its primitives: x = 1
// comes from the first, x = -2 and y = 3 from the second.
TEST_F(ModelTest, MeshBoundsEncloseTheirPositions) {
    const auto model = assets.LoadModel("models/plane");
    ExpectNear(model->meshes[0]->boundsMin, {-2, 0, 0}, "hull min");
    ExpectNear(model->meshes[0]->boundsMax, {1, 3, 1}, "hull max");
    ExpectNear(model->meshes[1]->boundsMin, {0, 0, -0.5f}, "blade min");
    ExpectNear(model->meshes[1]->boundsMax, {4, 0.25f, 0.5f}, "blade max");
}

TEST_F(ModelTest, MaterialsTakeColourEmissionAndGlossiness) {
    const auto model = assets.LoadModel("models/plane");
    const auto& expected = assets_test::TestMaterials();
    ASSERT_EQ(model->materials.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const engine::Material& material = *model->materials[i];
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(material.name, expected[i].name);
        EXPECT_EQ(material.colour, expected[i].baseColour);
        EXPECT_EQ(material.emissionColour, glm::vec4(expected[i].emission, 1.0f));
        // Glossiness is the complement of roughness, so "Paint" with roughness 0.25 must give
        // 0.75.
        EXPECT_NEAR(material.glossiness, 1.0f - expected[i].roughness, 1e-6f);
    }
}

TEST_F(ModelTest, ASecondLoadReturnsTheSameModel) {
    const auto first = assets.LoadModel("models/plane");
    EXPECT_EQ(assets.LoadModel("models/plane"), first);
    // The cache goes by path, so rewriting the file does not change what is loaded.
    assets_test::TriangleGlb().Write(dir.path() / "models/plane.glb");
    EXPECT_EQ(assets.LoadModel("models/plane"), first);
    // A new Assets has its own cache and reads the rewritten file. The pointers can be compared
    // because first still holds the old model, so its address cannot be reused.
    EXPECT_NE(engine::Assets(dir.path()).LoadModel("models/plane"), first);
}

// A failure must leave nothing in the cache, so the same Assets can load the path once the file
// exists.
TEST_F(ModelTest, AFailedLoadIsNotRemembered) {
    EXPECT_THROW(assets.LoadModel("models/later"), engine::AssetError);
    assets_test::TriangleGlb().Write(dir.path() / "models/later.glb");
    EXPECT_EQ(assets.LoadModel("models/later")->nodes.at(0).name, "Triangle");
}

// One unusable file: name becomes part of the test's name, so it must be unique and alphanumeric,
// write creates the file at the given path, and problem is text the error must contain.
struct BrokenFile {
    const char* name;
    std::function<void(const std::filesystem::path& file)> write;
    const char* problem;
};

// Edits only the JSON; the binary chunk keeps the triangle's 36 bytes of positions and 6 bytes of
// indices, so the document can disagree with its data.
Glb Broken(const std::function<void(nlohmann::json&)>& edit) {
    Glb glb = assets_test::TriangleGlb();
    edit(glb.doc);
    return glb;
}

// Returns a reference into doc, so assigning through it changes the document being broken.
auto& Primitive(nlohmann::json& doc) {
    return doc["meshes"][0]["primitives"][0];
}

// The edits rely on the layout of TriangleGlb: accessor 0 holds 3 positions and accessor 1 holds 3
// indices. A count of 300 positions needs 3600 bytes where the view has 36. A count of 2 positions
// leaves index 2 without a vertex, and a count of 2 indices is not a multiple of 3.
const BrokenFile kBrokenFiles[] = {
    {"Missing", [](const auto&) {}, "no such file"},
    {"Garbage", [](const auto& f) { assets_test::WriteBytes(f, "not a model at all"); },
     "not a readable binary glTF"},
    {"TextGltf",
     [](const auto& f) { assets_test::WriteBytes(f, assets_test::TriangleGlb().doc.dump()); },
     "not a readable binary glTF"},
    {"NoBuffers",
     [](const auto& f) {
         // Copying only the document into a new Glb leaves its binary data empty, so Bytes writes
         // no binary chunk.
         Glb jsonOnly;  // no binary chunk either
         jsonOnly.doc = assets_test::TriangleGlb().doc;
         jsonOnly.doc.erase("buffers");
         jsonOnly.Write(f);
     },
     "buffer 0, which does not exist"},
    {"MissingAccessor",
     [](const auto& f) {
         Broken([](auto& doc) { Primitive(doc)["attributes"]["POSITION"] = 7; }).Write(f);
     },
     "POSITION accessor 7 does not exist"},
    {"MissingIndexAccessor",
     [](const auto& f) { Broken([](auto& doc) { Primitive(doc)["indices"] = 7; }).Write(f); },
     "indices accessor out of bounds"},
    {"AccessorPastItsData",
     [](const auto& f) { Broken([](auto& doc) { doc["accessors"][0]["count"] = 300; }).Write(f); },
     "runs past the end"},
    {"IndexPastTheVertices",
     [](const auto& f) { Broken([](auto& doc) { doc["accessors"][0]["count"] = 2; }).Write(f); },
     "refer to vertex 2 of 2"},
    {"IndicesNotTriangles",
     [](const auto& f) { Broken([](auto& doc) { doc["accessors"][1]["count"] = 2; }).Write(f); },
     "do not make whole triangles"},
    {"NormalsForOtherVertices",
     [](const auto& f) {
         Broken([](auto& doc) {
             doc["accessors"].push_back(
                 {{"bufferView", 0}, {"componentType", 5126}, {"count", 2}, {"type", "VEC3"}});
             // Accessors 0 and 1 already exist, so the one just pushed is number 2.
             Primitive(doc)["attributes"]["NORMAL"] = 2;
         }).Write(f);
     },
     "has 2 values for 3 positions"},
    {"MissingMaterial",
     [](const auto& f) { Broken([](auto& doc) { Primitive(doc)["material"] = 3; }).Write(f); },
     "uses material 3, which does not exist"},
    {"ChildOfTwoParents",
     [](const auto& f) {
         Broken([](auto& doc) {
             // The new nodes get indices 1 and 2, which the expected message quotes together with
             // their names.
             doc["nodes"].push_back({{"name", "A"}, {"children", {0}}});
             doc["nodes"].push_back({{"name", "B"}, {"children", {0}}});
         }).Write(f);
     },
     "node 0 \"Triangle\" is a child of both node 1 \"A\" and node 2 \"B\""},
    {"NodeItsOwnAncestor",
     [](const auto& f) { Broken([](auto& doc) { doc["nodes"][0]["children"] = {0}; }).Write(f); },
     "its own ancestor"},
    {"Lines", [](const auto& f) { Broken([](auto& doc) { Primitive(doc)["mode"] = 1; }).Write(f); },
     "only triangles"},
    {"NoNodes", [](const auto& f) { Broken([](auto& doc) { doc.erase("nodes"); }).Write(f); },
     "no nodes"},
};

class BrokenModelTest : public testing::TestWithParam<BrokenFile> {};

TEST_P(BrokenModelTest, FailsNamingThePathAndTheProblem) {
    // Each case gets its own folder and Assets, so no file or cached model carries over.
    store_test::TempDir dir;
    GetParam().write(dir.path() / "models/broken.glb");
    engine::Assets assets(dir.path());
    try {
        assets.LoadModel("models/broken");
        // Reached only if the load succeeds. An exception of another type is not caught below, and
        // GoogleTest reports it as a failure.
        FAIL() << "loaded";
    } catch (const engine::AssetError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("\"models/broken\""), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().problem), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenModelTest, testing::ValuesIn(kBrokenFiles),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
