/*
 * Checks how a loaded model becomes a tree of scene objects. The fixture writes the shared test
 * model to a temporary folder and loads it once per test. Each test then calls Build, which starts
 * a test engine, instantiates the model under "Rig" and runs a frame, and compares the objects
 * with the loaded nodes or with names from the test tables.
 */
#include <optional>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/assets/Assets.h"
#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"
#include "tests/assets/TestModel.h"
#include "tests/store/TempDir.h"
#include "tests/support/TestEngine.h"

namespace {

class InstantiateTest : public testing::Test {
protected:
    // The file must exist before LoadModel runs, so the load is here and not in a member
    // initialiser.
    InstantiateTest() {
        assets_test::TestModelGlb().Write(dir.path() / "plane.glb");
        model = assets.LoadModel("plane");
    }

    // Builds a scene holding "Rig" with the model instantiated under it.
    engine::Object& Build(const std::string& rootName,
                          std::shared_ptr<engine::Material> material = nullptr) {
        // The capture copies rootName and material, so the builder does not depend on the lifetime
        // of Build's arguments. It also sets instantiated, which is null until then.
        t.emplace([=, this](engine::Scene& s) {
            engine::Object& rig = s.CreateObject("Rig");
            instantiated = &engine::InstantiateModel(s, *model, &rig, rootName, material);
        });
        t->Frame();
        return *t->Scene().Find("Rig");
    }

    // Declaration order matters: assets is initialised from dir, and the engine in t is destroyed
    // before the model and the folder.
    store_test::TempDir dir;
    engine::Assets assets{dir.path()};
    std::shared_ptr<const engine::Model> model;
    std::optional<testing_support::TestEngine> t;
    engine::Object* instantiated = nullptr;
};

TEST_F(InstantiateTest, ObjectsFollowTheNodeTreeInFileOrder) {
    engine::Object& rig = Build("");
    ASSERT_EQ(rig.Children().size(), 2u);
    EXPECT_EQ(instantiated, rig.Child(0));
    EXPECT_EQ(rig.Child(0)->Name(), "Aircraft");
    EXPECT_EQ(rig.Child(1)->Name(), "Marker");
    const engine::Object& aircraft = *rig.Child(0);
    ASSERT_EQ(aircraft.Children().size(), 2u);
    EXPECT_EQ(aircraft.Child(0)->Name(), "Nose");
    EXPECT_EQ(aircraft.Child(1)->Name(), "Body");
    ASSERT_EQ(aircraft.Child(0)->Children().size(), 1u);
    EXPECT_EQ(aircraft.Child(0)->Child(0)->Name(), "Propeller");
}

// Only the first root is renamed; the second keeps the name from the file.
TEST_F(InstantiateTest, FirstRootTakesTheGivenName) {
    engine::Object& rig = Build("Plane_Mig");
    EXPECT_EQ(instantiated->Name(), "Plane_Mig");
    EXPECT_EQ(rig.Child(0), instantiated);
    EXPECT_EQ(rig.Child(1)->Name(), "Marker");
}

TEST_F(InstantiateTest, ObjectsTakeTheirNodesLocalPose) {
    engine::Object& rig = Build("");
    for (const auto& node : model->nodes) {
        SCOPED_TRACE(node.name);
        const engine::Object* object = rig.FindChild(node.name);
        ASSERT_NE(object, nullptr);
        const engine::Transform& transform = object->GetTransform();
        EXPECT_LT(glm::distance(transform.LocalPosition(), node.position), 1e-6f);
        // The absolute value accepts a quaternion of opposite sign, which is the same rotation.
        EXPECT_NEAR(std::abs(glm::dot(transform.LocalRotation(), node.rotation)), 1.0f, 1e-6f);
        EXPECT_LT(glm::distance(transform.LocalScale(), node.scale), 1e-6f);
    }
}

TEST_F(InstantiateTest, OnlyMeshNodesGetRenderersWithTheModelsMaterial) {
    engine::Object& rig = Build("");
    for (const auto& node : model->nodes) {
        SCOPED_TRACE(node.name);
        const auto* renderer = rig.FindChild(node.name)->GetComponent<engine::MeshRenderer>();
        // A negative mesh index marks a node that only groups or positions others, such as "Nose".
        if (node.mesh < 0) {
            EXPECT_EQ(renderer, nullptr);
            continue;
        }
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(renderer->mesh, model->meshes[static_cast<size_t>(node.mesh)]);
        EXPECT_EQ(renderer->material, model->materials[static_cast<size_t>(node.material)]);
    }
}

TEST_F(InstantiateTest, GivenMaterialReplacesTheModelsOnEveryRenderer) {
    auto paint = std::make_shared<engine::Material>();
    engine::Object& rig = Build("", paint);
    std::vector<engine::MeshRenderer*> renderers;
    rig.GetComponentsInChildren(renderers);
    // Body and Propeller are the two nodes of the test model that have a mesh.
    ASSERT_EQ(renderers.size(), 2u);
    for (const auto* renderer : renderers)
        EXPECT_EQ(renderer->material, paint);
}

}  // namespace
