#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "tests/support/TestEngine.h"

using engine::Object;
using engine::Scene;
using testing_support::TestEngine;

namespace {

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
    EXPECT_NEAR(moved.z, 6 - 1, 1e-4);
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
