/*
 * Checks how components are found by class, how a scene lists the tracked ones, and how world
 * positions stay right when something above them moves. The lookup tests use a small class family
 * in which a base is declared to the engine and its leaves inherit that. The listing test changes
 * one tree step by step, so each expectation builds on the changes before it. The world value test
 * also runs its moves in sequence on one tree and compares the engine's result with one multiplied
 * out from local matrices.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "tests/support/TestEngine.h"

using engine::Component;
using engine::Object;
using engine::Scene;
using testing_support::TestEngine;

namespace {

// A small class line like the engine's colliders: a tracked base with two leaves.
class Part : public Component {
public:
    // Makes Part a class that lookups can ask for, so that a Wing or a Wheel also answers to Part.
    AERODASH_COMPONENT_BASE(Part, Component);
    // Puts Part and its leaves on the scene's list of active components, which Parts() reads.
    AERODASH_TRACKED_COMPONENT(Part);
    using Component::Component;
    std::string_view ClassName() const override { return "Part"; }
};
class Wheel : public Part {
public:
    using Part::Part;
    std::string_view ClassName() const override { return "Wheel"; }
};
class Wing : public Part {
public:
    using Part::Part;
    std::string_view ClassName() const override { return "Wing"; }
};
// Neither declared as a base nor tracked: it serves as the component that must not turn up when
// Part is asked for.
class Tag : public Component {
public:
    using Component::Component;
    std::string_view ClassName() const override { return "Tag"; }
};

// Returned by value, so a result is a snapshot that later changes to the scene do not touch.
std::vector<Component*> Parts(const Scene& scene) {
    return scene.ActiveComponents<Part>();
}

TEST(Components, AreFoundByTheirOwnClassOrAnyDeclaredBase) {
    TestEngine t([](Scene&) {});
    t.Frame();
    Object& o = t.Scene().CreateObject("O");
    Tag& tag = o.AddComponent<Tag>();
    Wing& wing = o.AddComponent<Wing>();
    Wheel& wheel = o.AddComponent<Wheel>();
    EXPECT_EQ(o.GetComponent<Tag>(), &tag);
    EXPECT_EQ(o.GetComponent<Part>(), &wing);  // the first of the line, in order
    EXPECT_EQ(o.GetComponent<Wheel>(), &wheel);
    // Component matches everything on the object, so the first one added comes back.
    EXPECT_EQ(o.GetComponent<Component>(), &tag);
    EXPECT_TRUE(wheel.Is<Part>());
    EXPECT_FALSE(wheel.Is<Wing>());
    // A failed As gives a null pointer, so callers have to check the result.
    EXPECT_EQ(static_cast<Component&>(tag).As<Part>(), nullptr);
    std::vector<Part*> parts;
    o.GetComponentsInChildren(parts);
    EXPECT_EQ(parts, (std::vector<Part*>{&wing, &wheel}));
}

TEST(Components, TrackedOnesAreListedWhileTheirObjectIsActiveInTreeOrder) {
    // The builder lambda fills these in through its captures; they are null until it has run.
    Object* rig = nullptr;
    Object* a = nullptr;
    Object* b = nullptr;
    Object* held = nullptr;
    TestEngine t([&](Scene& s) {
        rig = &s.CreateObject("Rig");
        a = &s.CreateObject("A", rig);
        b = &s.CreateObject("B", rig);
        held = &s.CreateObject("Held");
        held->SetActive(false);
    });
    t.Frame();
    Scene& s = t.Scene();
    // B gets its component before A does, on purpose: a list kept in order of addition would give
    // onB first and fail.
    Wing& onB = b->AddComponent<Wing>();
    Wheel& onA = a->AddComponent<Wheel>();
    Wing& onHeld = held->AddComponent<Wing>();
    s.CreateObject("Plain").AddComponent<Tag>();
    // Tree order, not the order they were added in; the inactive one is left out.
    EXPECT_EQ(Parts(s), (std::vector<Component*>{&onA, &onB}));

    rig->SetActive(false);  // the whole subtree goes
    EXPECT_TRUE(Parts(s).empty());
    rig->SetActive(true);
    held->SetActive(true);
    // Held was created after Rig, so its component follows everything under Rig.
    EXPECT_EQ(Parts(s), (std::vector<Component*>{&onA, &onB, &onHeld}));

    // Reparenting moves it in the order; under an inactive parent it drops out.
    a->SetParent(held, true);
    // A is now a child of Held. A parent's own components come before those of its children, hence
    // onHeld before onA.
    EXPECT_EQ(Parts(s), (std::vector<Component*>{&onB, &onHeld, &onA}));
    held->SetActive(false);
    EXPECT_EQ(Parts(s), (std::vector<Component*>{&onB}));
    held->SetActive(true);

    // A disabled one stays listed: the systems read the flag.
    onB.SetEnabled(false);
    EXPECT_EQ(Parts(s).size(), 3u);

    // Removal takes effect at the end of the frame, for a component or a whole object.
    s.Remove(onHeld);
    s.Remove(*b);
    EXPECT_EQ(Parts(s).size(), 3u);
    t.Frame();
    EXPECT_EQ(Parts(s), (std::vector<Component*>{&onA}));
}

// Works out the world position without the engine's kept values, from local matrices alone, so a
// stale kept value cannot hide. The result is the translation column of the product.
glm::vec3 FromLocals(const Object& object) {
    glm::mat4 m(1.0f);
    std::vector<const Object*> chain;
    for (const Object* o = &object; o; o = o->Parent())
        chain.push_back(o);
    // The chain was collected from the object upwards, but the matrices have to be multiplied from
    // the root down.
    std::reverse(chain.begin(), chain.end());
    for (const Object* o : chain)
        m *= o->GetTransform().LocalMatrix();
    return glm::vec3(m[3]);
}

// The engine and FromLocals multiply in different ways and round differently, so the axes are
// compared within a small tolerance.
void ExpectNear(glm::vec3 a, glm::vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// World values are kept between reads: every way of moving an ancestor or the tree must
// still show in the next read of a descendant.
TEST(Components, KeptWorldValuesFollowEveryMoveAboveThem) {
    TestEngine t([](Scene&) {});
    t.Frame();
    Scene& s = t.Scene();
    Object& root = s.CreateObject("Root");
    Object& mid = s.CreateObject("Mid", &root);
    Object& leaf = s.CreateObject("Leaf", &mid);
    Object& other = s.CreateObject("Other");
    leaf.GetTransform().SetLocalPosition({1, 0, 0});
    mid.GetTransform().SetLocalPosition({0, 2, 0});
    ExpectNear(leaf.GetTransform().Position(), {1, 2, 0});

    struct Move {
        const char* what;
        // A plain function pointer, so the lambdas cannot capture and get the three objects as
        // arguments.
        void (*apply)(Object& root, Object& mid, Object& other);
    };
    // The moves add up, as nothing is reset between them. The leaf starts at (1, 2, 0), and the
    // first move takes it to (6, 2, 0), from where the second goes on. Reordering them changes
    // what the later ones test.
    const Move moves[] = {
        {"translate the root",
         [](Object& r, Object&, Object&) {
             r.GetTransform().Translate({5, 0, 0});
         }},
        {"turn the root",
         [](Object& r, Object&, Object&) {
             r.GetTransform().Rotate({0, 90, 0});
         }},
        {"scale the middle",
         [](Object&, Object& m, Object&) {
             m.GetTransform().SetLocalScale({2, 2, 2});
         }},
        {"euler angles on the middle",
         [](Object&, Object& m, Object&) {
             m.GetTransform().SetLocalEulerAngles({0, 0, 30});
         }},
        {"world position of the middle",
         [](Object&, Object& m, Object&) {
             m.GetTransform().SetPosition({-3, 1, 4});
         }},
        {"world rotation of the root",
         [](Object& r, Object&, Object&) {
             r.GetTransform().SetRotation(glm::quat(glm::radians(glm::vec3(10, 20, 30))));
         }},
        {"look at from the root",
         [](Object& r, Object&, Object&) {
             r.GetTransform().LookAt({7, 3, -2});
         }},
        {"middle under a moved parent",
         [](Object&, Object& m, Object& o) {
             // The new parent is moved before the middle is attached. With false the middle keeps
             // its local values, so its world place jumps and the leaf has to follow.
             o.GetTransform().SetLocalPosition({0, 0, 9});
             m.SetParent(&o, false);
         }},
        {"middle back to the root, keeping its place",
         [](Object& r, Object& m, Object&) { m.SetParent(&r, true); }},
        {"middle to the scene root",
         [](Object&, Object& m, Object&) { m.SetParent(nullptr, false); }},
    };
    for (const Move& move : moves) {
        SCOPED_TRACE(move.what);
        (void)leaf.GetTransform().WorldMatrix();  // read, so a kept value exists
        move.apply(root, mid, other);
        ExpectNear(leaf.GetTransform().Position(), FromLocals(leaf));
    }
}

}  // namespace
