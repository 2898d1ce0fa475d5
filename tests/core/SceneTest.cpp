/*
 * Checks the scene tree: lookups, activity, reparenting, references to removed objects, and the
 * wiring check made while a scene is built. The first tests build objects in a lambda given to a
 * test engine, keep pointers to them, run a frame and then change the tree directly. The last one
 * drives an engine through a registry, where empty required fields make the frame throw one error
 * that names them, and a later load still works.
 */
#include <gtest/gtest.h>

#include "engine/core/FieldCheck.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRegistry.h"
#include "tests/support/TestEngine.h"

using engine::Object;
using engine::Scene;
using testing_support::TestEngine;

namespace {

// Carries plain pointers out of the build lambda; it owns nothing, so they are good only while the
// objects exist.
struct Tree {
    Object* a;
    Object* b;
    Object* c;
};

TEST(Scene, FindByNameAndTagSeeActiveObjectsOnlyInTreeOrder) {
    Tree tree{};
    TestEngine t([&](Scene& s) {
        tree.a = &s.CreateObject("Same");
        tree.a->SetTag("T");
        tree.b = &s.CreateObject("Same", tree.a);
        tree.b->SetTag("T");
        tree.c = &s.CreateObject("Other");
        tree.c->SetTag("T");
    });
    t.Frame();
    Scene& s = t.Scene();
    EXPECT_EQ(s.Find("Same"), tree.a);
    EXPECT_EQ(s.FindWithTag("T"), tree.a);
    tree.a->SetActive(false);
    EXPECT_EQ(s.Find("Same"), nullptr);  // the child is inactive through its parent
    EXPECT_EQ(s.FindWithTag("T"), tree.c);
    std::vector<Object*> all;
    tree.a->SetActive(true);
    // The child comes straight after its parent and before the next root.
    s.FindAllWithTag("T", all);
    EXPECT_EQ(all, (std::vector<Object*>{tree.a, tree.b, tree.c}));
}

TEST(Scene, ActivationFollowsAncestors) {
    Tree tree{};
    TestEngine t([&](Scene& s) {
        tree.a = &s.CreateObject("A");
        tree.b = &s.CreateObject("B", tree.a);
        tree.c = &s.CreateObject("C", tree.b);
    });
    t.Frame();
    tree.a->SetActive(false);
    EXPECT_TRUE(tree.c->ActiveSelf());
    EXPECT_FALSE(tree.c->ActiveInHierarchy());
    // C's own flag stayed set all along, so leaving the inactive ancestor makes it active at once,
    // without another frame.
    tree.c->SetParent(nullptr, true);
    EXPECT_TRUE(tree.c->ActiveInHierarchy());
}

TEST(Scene, ReparentingKeepsWorldOrLocalPositionAsAsked) {
    Tree tree{};
    TestEngine t([&](Scene& s) {
        tree.a = &s.CreateObject("Rig");
        tree.a->GetTransform().SetLocalPosition({10, 0, 6});
        tree.a->GetTransform().SetLocalEulerAngles({0, 90, 0});
        tree.b = &s.CreateObject("Enemy");
        tree.b->GetTransform().SetLocalPosition({0, 0, 30});
        tree.c = &s.CreateObject("Layout");
        tree.c->GetTransform().SetLocalPosition({1, 2, 3});
    });
    t.Frame();
    // With true the world position (0, 0, 30) must survive a parent that stands at (10, 0, 6) and
    // is turned by 90 degrees, so the local position has to change instead.
    tree.b->SetParent(tree.a, true);
    glm::vec3 world = tree.b->GetTransform().Position();
    EXPECT_NEAR(world.x, 0, 1e-4);
    EXPECT_NEAR(world.z, 30, 1e-4);

    tree.c->SetParent(tree.a, false);
    glm::vec3 local = tree.c->GetTransform().LocalPosition();
    EXPECT_EQ(local, glm::vec3(1, 2, 3));
    glm::vec3 moved = tree.c->GetTransform().Position();
    // Yaw 90 turns local +z onto world +x.
    EXPECT_NEAR(moved.x, 10 + 3, 1e-4);
    // Local +x turns onto world -z, so the local x of 1 comes off the parent's z of 6.
    EXPECT_NEAR(moved.z, 6 - 1, 1e-4);
    // Children are indexed in the order they were attached.
    EXPECT_EQ(tree.a->Child(0), tree.b);
    EXPECT_EQ(tree.a->Child(1), tree.c);
}

TEST(Scene, ReferencesToRemovedThingsReadAsNull) {
    Object* o = nullptr;
    TestEngine t([&](Scene& s) { o = &s.CreateObject("O"); });
    t.Frame();
    engine::Ref<Object> ref(o);
    engine::Ref<Object> copy = ref;
    t.Scene().Remove(*o);
    t.Frame();
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(copy.Get(), nullptr);
    EXPECT_FALSE(ref.IsSet());
}

}  // namespace

namespace {

class Wired : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    std::string_view ClassName() const override { return "Wired"; }
    // The class name and these strings together form the "Wired.m_target" of the error text, so
    // renaming either changes what the test below must look for.
    void DeclareFields(engine::FieldVisitor& fields) override {
        fields.Required("m_target", m_target);
        fields.Optional("m_extra", m_extra);
        fields.Required("m_list", m_list);
        fields.Required("m_clip", m_clip);
    }
    engine::Ref<Object> m_target;
    engine::Ref<Object> m_extra;
    std::vector<engine::Ref<Object>> m_list;
    const int* m_clip = nullptr;
};

TEST(SceneFields, BuildingNamesEveryUnwiredRequiredField) {
    // Static, so that the scene lambda can take its address without a capture.
    static const int clip = 1;
    engine::SceneRegistry registry;
    registry.Add("Race", [](Scene& s) {
        Object& ui = s.CreateObject("UI");
        Object& child = s.CreateObject("Gauge", &ui);
        child.SetActive(false);  // inactive objects are checked too
        Wired& w = child.AddComponent<Wired>();
        // The first entry is set and the second empty, so the error must name index 1.
        w.m_list = {engine::Ref<Object>(&ui), engine::Ref<Object>()};
    });
    registry.Add("Good", [](Scene& s) {
        Object& ui = s.CreateObject("UI");
        Wired& w = ui.AddComponent<Wired>();
        w.m_target = &ui;
        w.m_list = {engine::Ref<Object>(&ui)};
        w.m_clip = &clip;
    });
    engine::Engine e(registry, {}, 1);
    // This only asks for the scene: it is built and checked inside the next Frame, which is why
    // that call is the one in the try block.
    e.LoadScene("Race");
    try {
        e.Frame(0.01f);
        FAIL() << "a scene with unwired fields was built";
    } catch (const engine::SceneBuildError& error) {
        std::string what = error.what();
        EXPECT_NE(what.find("scene \"Race\", object \"UI/Gauge\": Wired.m_target is not wired"),
                  std::string::npos)
            << what;
        // Found in the same message as m_target: the check gathers the unwired fields rather than
        // stopping at the first.
        EXPECT_NE(what.find("Wired.m_list[1] is not wired"), std::string::npos) << what;
        EXPECT_NE(what.find("Wired.m_clip is not wired"), std::string::npos) << what;
        EXPECT_EQ(what.find("m_extra"), std::string::npos) << what;
    }
    // The same engine is used again, so a failed build must not keep it from building the next
    // scene.
    e.LoadScene("Good");
    EXPECT_NO_THROW(e.Frame(0.01f));
    EXPECT_EQ(e.CurrentScene()->Name(), "Good");
}

}  // namespace
