/*
 * Checks when the engine calls a component's hooks and when changes to a scene take effect.
 * Recorder components write entries such as "A.created" into a shared journal, and the tests
 * compare the journal's order or count its entries. The tests step the engine frame by frame,
 * because hooks run, removals finish and scenes change at fixed points of a frame. Creation comes
 * first, then start, then physics steps and the frame tick. The last tests cover missing services
 * and the removal of a component without hooks.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Recorder.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRegistry.h"
#include "tests/support/SceneRecord.h"
#include "tests/support/TestEngine.h"

using engine::Object;
using engine::Scene;
using testing_support::TestEngine;

namespace {

using Journal = std::vector<std::string>;

// A missing entry fails the test but does not stop it, and the result is then the journal's size.
// An order check may still pass with that number, so the failure recorded here is the one that
// counts.
size_t IndexOf(const Journal& j, const std::string& entry) {
    auto it = std::find(j.begin(), j.end(), entry);
    EXPECT_NE(it, j.end()) << entry << " never happened";
    return static_cast<size_t>(it - j.begin());
}

TEST(Hooks, EveryCreatedHookOfASceneRunsBeforeAnyStartedHook) {
    Journal j;
    TestEngine t([&](Scene& s) {
        s.CreateObject("A").AddComponent<Recorder>(j, "A");
        s.CreateObject("B").AddComponent<Recorder>(j, "B");
    });
    t.Frame();
    // Only the first four entries are compared, as the same frame goes on to write its ticks after
    // them.
    EXPECT_EQ((Journal{"A.created", "B.created", "A.started", "B.started"}),
              Journal(j.begin(), j.begin() + 4));
}

TEST(Hooks, DeclaredExecutionOrderWinsOverAdditionOrder) {
    Journal j;
    TestEngine t([&](Scene& s) {
        // The last argument is the execution order, and lower runs first. The objects are added in
        // the reverse order, 20, 10, 0, so the order of addition alone would give the wrong
        // journal.
        s.CreateObject("Hangar").AddComponent<Recorder>(j, "hangar", 20);
        s.CreateObject("Menu").AddComponent<Recorder>(j, "menu", 10);
        s.CreateObject("Wallet").AddComponent<Recorder>(j, "wallet", 0);
    });
    // Exactly one physics step long, so each hook appears once per component.
    t.Frame(0.02f);
    EXPECT_EQ((Journal{"wallet.created", "menu.created", "hangar.created", "wallet.started",
                       "menu.started", "hangar.started", "wallet.physics", "menu.physics",
                       "hangar.physics", "wallet.frame", "menu.frame", "hangar.frame"}),
              j);
}

TEST(Hooks, FixedStepRunsAsOftenAsAccumulatedTimeAllows) {
    struct Case {
        float dt;
        int frames;
        int ticks;
    };
    // A step is 0.02 s. Four frames of 0.05 s make 0.2 s and so 10 steps, two or three to a frame,
    // while ten frames of 0.01 s give a step in every other frame.
    for (Case c : {Case{0.02f, 10, 10}, Case{0.05f, 4, 10}, Case{0.01f, 10, 5},
                   Case{1.0f / 60.0f, 60, 50}}) {
        Journal j;
        TestEngine t([&](Scene& s) { s.CreateObject("A").AddComponent<Recorder>(j, "A"); });
        t.Frames(c.frames, c.dt);
        // Summed float frame times may land a hair under a step boundary.
        int ticks = static_cast<int>(std::count(j.begin(), j.end(), "A.physics"));
        EXPECT_NEAR(ticks, c.ticks, 1) << "dt " << c.dt;
        // Unlike the physics steps, frame ticks have no tolerance: one per frame, however long it
        // was.
        EXPECT_EQ(std::count(j.begin(), j.end(), "A.frame"), c.frames);
    }
}

TEST(Hooks, InactiveObjectIsCreatedOnFirstActivationAndStartedBeforeItsNextTick) {
    Journal j;
    Object* late = nullptr;
    TestEngine t([&](Scene& s) {
        Object& parent = s.CreateObject("Parent");
        late = &s.CreateObject("Late", &parent);
        late->AddComponent<Recorder>(j, "late");
        // The parent goes inactive before the builder returns. Late is active itself but not in
        // the tree, so it gets no hook at all until the parent is switched on.
        parent.SetActive(false);
    });
    t.Frames(3, 0.02f);
    EXPECT_TRUE(j.empty());

    late->Parent()->SetActive(true);
    // No frame has run since the activation, so the created hook must have run inside SetActive.
    // The started hook waits for the next frame.
    EXPECT_EQ(j, Journal{"late.created"});
    t.Frame(0.01f);  // too short for a physics step
    EXPECT_EQ((Journal{"late.created", "late.started", "late.frame"}), j);

    late->Parent()->SetActive(false);
    late->Parent()->SetActive(true);
    // Switching off and on again does not create the object anew; the hook runs once in its life.
    EXPECT_EQ(std::count(j.begin(), j.end(), "late.created"), 1);
}

TEST(Hooks, InstantiatedPrefabIsCreatedInsideTheCallAndStartedBeforeItsNextFrameTick) {
    Journal j;
    TestEngine t([&](Scene&) {});
    t.Frame();
    // A prefab is a function that builds its objects below the given parent and returns the
    // topmost one.
    engine::Prefab prefab = [&](Scene& s, Object* parent) -> Object& {
        Object& root = s.CreateObject("Root", parent);
        root.AddComponent<Recorder>(j, "root");
        s.CreateObject("Child", &root).AddComponent<Recorder>(j, "child");
        return root;
    };
    t.Scene().Instantiate(prefab);
    // Checked before the next frame, so both hooks ran within Instantiate, the root's before its
    // child's.
    EXPECT_EQ((Journal{"root.created", "child.created"}), j);
    t.Frame();
    // The child's start is compared with the root's tick: the whole new subtree has to be started
    // before any part of it ticks.
    EXPECT_LT(IndexOf(j, "child.started"), IndexOf(j, "root.frame"));
}

TEST(Hooks, RemovalTakesEffectAtTheEndOfTheFrame) {
    Journal j;
    Object* doomed = nullptr;
    TestEngine t([&](Scene& s) {
        doomed = &s.CreateObject("Doomed");
        doomed->AddComponent<Recorder>(j, "doomed");
        s.CreateObject("Child", doomed).AddComponent<Recorder>(j, "child");
    });
    t.Frame();
    // The reference turns false once the object is destroyed. The raw pointer does not, so after
    // the second frame it must not be followed.
    engine::Ref<Object> ref(doomed);
    t.Scene().Remove(*doomed);
    EXPECT_TRUE(ref);  // still there for the rest of this frame
    EXPECT_EQ(t.Scene().Find("Doomed"), doomed);
    t.Frame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(t.Scene().Find("Doomed"), nullptr);
    // Children go with their parent, and each gets its destroyed hook exactly once.
    EXPECT_EQ(t.Scene().Find("Child"), nullptr);
    EXPECT_EQ(std::count(j.begin(), j.end(), "doomed.destroyed"), 1);
    EXPECT_EQ(std::count(j.begin(), j.end(), "child.destroyed"), 1);
}

TEST(Hooks, RemovingOneBehaviourLeavesItsObjectAndSiblings) {
    Journal j;
    Recorder* gone = nullptr;
    TestEngine t([&](Scene& s) {
        Object& o = s.CreateObject("O");
        gone = &o.AddComponent<Recorder>(j, "gone");
        o.AddComponent<Recorder>(j, "kept");
    });
    t.Frame();
    engine::Ref<Recorder> ref(gone);
    t.Scene().Remove(*gone);
    t.Frame();
    // Emptied after the frame that carried out the removal, so the comparison sees one ordinary
    // frame: a physics step and a tick from the component that was kept, and nothing from the
    // other.
    j.clear();
    t.Frame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(j, (Journal{"kept.physics", "kept.frame"}));
    EXPECT_EQ(t.Scene().Find("O")->Components().size(), 1u);
}

TEST(Hooks, SceneChangeDestroysTheOldSceneBeforeBuildingTheNew) {
    Journal j;
    engine::SceneRegistry registry;
    registry.Add("One", [&](Scene& s) { s.CreateObject("A").AddComponent<Recorder>(j, "one"); });
    registry.Add("Two", [&](Scene& s) {
        // Marks the moment the builder itself runs, which comes before any created hook of the new
        // scene.
        j.push_back("two.build");
        s.CreateObject("B").AddComponent<Recorder>(j, "two");
    });
    engine::Engine e(registry, {}, 1);
    testing_support::SceneRecord scenes(j, "scene ");
    e.AddSystem(scenes);
    e.LoadScene("One");
    e.Frame(0.01f);
    // Scenes can also be asked for by their place in the registry: 1 is "Two", the second one
    // added. The change waits for the next frame, so the old scene is still current right after
    // the call.
    e.LoadScene(1);
    EXPECT_EQ(e.CurrentScene()->Name(), "One");
    e.Frame(0.01f);
    EXPECT_EQ(e.CurrentScene()->Name(), "Two");
    EXPECT_LT(IndexOf(j, "one.destroyed"), IndexOf(j, "two.created"));
    // Systems hear of the new scene once the old one is gone and before its builder runs.
    EXPECT_LT(IndexOf(j, "one.destroyed"), IndexOf(j, "scene Two"));
    EXPECT_LT(IndexOf(j, "scene Two"), IndexOf(j, "two.build"));
    // A wrong name or index is refused in the call itself, without waiting for a frame. With two
    // scenes registered, 2 is the first index out of range.
    EXPECT_THROW(e.LoadScene("Nowhere"), std::invalid_argument);
    EXPECT_THROW(e.LoadScene(2), std::invalid_argument);
}

TEST(Hooks, BackgroundLoadShowsTheCurrentSceneForOneMoreFrame) {
    engine::SceneRegistry registry;
    registry.Add("Loading", [](Scene&) {});
    registry.Add("Run", [](Scene&) {});
    engine::Engine e(registry, {}, 1);
    e.LoadScene("Loading");
    e.Frame(0.01f);
    // An ordinary load shows the new scene on the next frame. This one needs two: the first still
    // shows "Loading", the second shows "Run".
    e.LoadSceneInBackground("Run");
    e.Frame(0.01f);
    EXPECT_EQ(e.CurrentScene()->Name(), "Loading");
    e.Frame(0.01f);
    EXPECT_EQ(e.CurrentScene()->Name(), "Run");
}

}  // namespace

namespace {

TEST(Engine, AServiceItWasNotGivenIsAClearError) {
    engine::SceneRegistry registry;
    engine::Engine e(registry, {}, 1);
    // Caught by hand because the message matters as well as the type; it has to name the service
    // that is lacking.
    try {
        e.GetStore();
        FAIL() << "no error";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "the engine was started without settings store");
    }
    EXPECT_THROW(e.Audio(), std::logic_error);
    EXPECT_THROW(e.Device(), std::logic_error);
    EXPECT_THROW(e.GetAssets(), std::logic_error);
}

}  // namespace

namespace {

// Has a class name and no hooks, so its removal is tested without any behaviour attached.
class Part : public engine::Component {
public:
    using Component::Component;
    std::string_view ClassName() const override { return "Part"; }
};

TEST(Hooks, RemovingAPlainComponentTakesItOffAtTheEndOfTheFrame) {
    Object* o = nullptr;
    TestEngine t([&](Scene& s) {
        o = &s.CreateObject("O");
        o->AddComponent<Part>();
    });
    t.Frame();
    engine::Ref<Part> part(o->GetComponent<Part>());
    t.Scene().Remove(*part);
    // A second request within the same frame must do no harm: the component is still there until
    // the frame ends and is then taken off once.
    t.Scene().Remove(*part);  // asked twice, removed once
    EXPECT_TRUE(part);
    t.Frame();
    EXPECT_FALSE(part);
    EXPECT_EQ(o->GetComponent<Part>(), nullptr);
}

}  // namespace
