/*
 * Checks when trigger hooks fire, who hears them and what ends a pair. The tests place colliders,
 * run fixed steps and compare each object's log with the expected list of entries and stays. A
 * pair that overlaps on consecutive steps is entered once and then stays; a step without the pair
 * makes its next report an entry again. The lists are compared whole, so a missing, extra or
 * misplaced report fails the test.
 */
#include "PhysicsTest.h"

using engine::Body;
using engine::Collider;
using engine::Object;

namespace {

TEST_F(PhysicsTest, AnOverlapEntersOnItsFirstStepThenStaysOnBothSides) {
    Collider& player = PlaceBodyTrigger("Player", Sphere(0.5f));
    Collider& pickup = Place("Pickup", Box({1, 1, 1}, {0.5f, 0, 0}));
    Step(3);
    EXPECT_EQ(Log(player).entries, (Entries{"enter Pickup", "stay Pickup", "stay Pickup"}));
    EXPECT_EQ(Log(pickup).entries, (Entries{"enter Player", "stay Player", "stay Player"}));
}

// The first two steps give the entry and the stay. The step at x = 5 logs nothing, and the return
// is an entry rather than another stay because the pair was absent in between.
TEST_F(PhysicsTest, LeavingAndComingBackEntersAgain) {
    Collider& player = PlaceBodyTrigger("Player", Sphere(0.5f));
    Place("Pickup", Sphere(0.5f, {0.5f, 0, 0}));
    Step(2);
    player.GetObject().GetTransform().SetLocalPosition({5, 0, 0});
    Step();
    player.GetObject().GetTransform().SetLocalPosition({0, 0, 0});
    Step();
    EXPECT_EQ(Log(player).entries, (Entries{"enter Pickup", "stay Pickup", "enter Pickup"}));
}

// Trigger and body may sit on different sides of the pair, as the second row shows; what matters
// is that the pair has at least one of each.
TEST_F(PhysicsTest, ReportsNeedATriggerAndABodyOnOneSideOrTheOther) {
    struct Side {
        bool body;
        bool trigger;
    };
    struct Case {
        Side a, b;
        bool reports;
    };
    const Case cases[] = {
        {{true, true}, {false, false}, true},    // the player through an obstacle
        {{true, false}, {false, true}, true},    // a body through a trigger volume
        {{true, false}, {true, true}, true},     // two bodies, one trigger
        {{false, true}, {false, true}, false},   // two triggers, no body
        {{true, false}, {false, false}, false},  // no trigger
        {{true, false}, {true, false}, false},   // two bodies, no trigger
    };
    for (const Case& c : cases) {
        Collider& a = Place("A", Sphere(0.5f));
        Collider& b = Place("B", Sphere(0.5f, {0.5f, 0, 0}));
        // Flags and bodies are set before the step, so the pair's first detection already sees the
        // roles of this case.
        for (auto [collider, side] : {std::pair{&a, c.a}, std::pair{&b, c.b}}) {
            collider->isTrigger = side.trigger;
            if (side.body) collider->GetObject().AddComponent<Body>();
        }
        Step();
        // The pointer difference is the row's index in the table, since the loop variable refers
        // to the array's own element.
        EXPECT_EQ(Log(a).entries, c.reports ? Entries{"enter B"} : Entries{})
            << "case " << &c - cases;
        EXPECT_EQ(Log(b).entries, c.reports ? Entries{"enter A"} : Entries{})
            << "case " << &c - cases;
        // The cases share one scene and the same positions. Without the removal and the extra step
        // that carries it out, the old A and B would overlap the next pair and add entries to its
        // logs.
        Scene().Remove(a.GetObject());
        Scene().Remove(b.GetObject());
        Step();
    }
}

TEST_F(PhysicsTest, BothSidesAreToldTheOtherCollider) {
    Collider& player = PlaceBodyTrigger("Player", Sphere(0.5f));
    player.GetObject().SetTag("Player");
    Collider& wall = Place("Wall", Box({1, 1, 1}, {0.5f, 0, 0}));
    wall.GetObject().SetTag("Environment");
    Step();
    // Asserted rather than expected, because the checks below read element 0, which does not exist
    // in an empty list.
    ASSERT_EQ(Log(player).others.size(), 1u);
    ASSERT_EQ(Log(wall).others.size(), 1u);
    EXPECT_EQ(Log(player).others[0], &wall);
    EXPECT_EQ(Log(player).others[0]->GetObject().Tag(), "Environment");
    EXPECT_EQ(Log(wall).others[0], &player);
    EXPECT_EQ(Log(wall).others[0]->GetObject().Tag(), "Player");
}

// The player rig carries the body; the aircraft below it carries the trigger.
TEST_F(PhysicsTest, ABodyAboveHearsForItsCollidersAsDoesTheColliderObject) {
    // The rig has a body and a log but no collider. It hears of the wall through its child, while
    // the wall is told of "Player", the object that has the collider, and not of the rig.
    Object& rig = Make("Rig");
    rig.AddComponent<Body>();
    rig.AddComponent<TriggerLog>();
    Collider& player = Place("Player", Sphere(0.5f), &rig);
    player.isTrigger = true;
    Collider& wall = Place("Wall", Box({1, 1, 1}, {0.5f, 0, 0}));
    Step(2);
    EXPECT_EQ(Log(rig).entries, (Entries{"enter Wall", "stay Wall"}));
    EXPECT_EQ(Log(player).entries, (Entries{"enter Wall", "stay Wall"}));
    EXPECT_EQ(Log(wall).entries, (Entries{"enter Player", "stay Player"}));
}

TEST_F(PhysicsTest, CollidersOfOneBodyNeverReportEachOther) {
    Collider& hull = PlaceBodyTrigger("Hull", Sphere(0.5f));
    // The wing has no body of its own, so it belongs to the hull's. Both sit at the origin and
    // both are triggers, so only the shared body keeps them from reporting each other.
    Collider& wing = Place("Wing", Box({2, 0.1f, 0.5f}), &hull.GetObject());
    wing.isTrigger = true;
    Step();
    EXPECT_TRUE(Log(hull).entries.empty());
    EXPECT_TRUE(Log(wing).entries.empty());
}

// A missile under the weapon that fires it: its colliders are its own body's, not the
// weapon's, so the two meet like strangers and the weapon hears nothing for the missile.
TEST_F(PhysicsTest, TheNearestBodyAboveOwnsACollider) {
    // Weapon and missile share the origin with radius 0.5 and the wall begins at x = 0.4, so all
    // three overlap. The weapon lists the wall once: a second "enter Wall" would mean it also
    // heard the missile's report. Entries of the same step are expected in the order the colliders
    // were placed.
    Collider& weapon = PlaceBodyTrigger("Weapon", Sphere(0.5f));
    Collider& missile = PlaceBodyTrigger("Missile", Sphere(0.5f), &weapon.GetObject());
    Collider& wall = Place("Wall", Box({1, 1, 1}, {0.9f, 0, 0}));
    Step();
    EXPECT_EQ(Log(weapon).entries, (Entries{"enter Missile", "enter Wall"}));
    EXPECT_EQ(Log(missile).entries, (Entries{"enter Weapon", "enter Wall"}));
    EXPECT_EQ(Log(wall).entries, (Entries{"enter Weapon", "enter Missile"}));
}

struct DropCase {
    const char* name;
    // Called with false to take the pair out and with true to bring it back. It gets both
    // colliders so that a case can act on either side.
    std::function<void(Collider& player, Collider& pickup, bool on)> set;
};

void PrintTo(const DropCase& c, std::ostream* os) {
    *os << c.name;
}

// One fixture object is built for each case, so a collider or object switched off in one case
// cannot affect the next.
class DroppedPairs : public PhysicsTest, public ::testing::WithParamInterface<DropCase> {};

// The pickup stays where it is throughout: whatever takes the pair out, bringing it back
// while still overlapping is a new entry on the next step.
TEST_P(DroppedPairs, StopReportingAndEnterAgainWhenBack) {
    // The body sits on a parent so that the cases can switch off the collider, its object, the
    // parent or the body separately.
    Object& rig = Make("Rig");
    rig.AddComponent<Body>();
    Collider& player = Place("Player", Sphere(0.5f), &rig);
    player.isTrigger = true;
    Collider& pickup = Place("Pickup", Sphere(0.5f, {0.5f, 0, 0}));
    Step();
    GetParam().set(player, pickup, false);
    // Two steps without the pair must log nothing; a drop that went unnoticed would show up here
    // as stays. The two steps after the return then give one entry and one stay, which makes three
    // reports in all.
    Step(2);
    GetParam().set(player, pickup, true);
    Step(2);
    EXPECT_EQ(Log(player).entries, (Entries{"enter Pickup", "enter Pickup", "stay Pickup"}));
    EXPECT_EQ(Log(pickup).entries, (Entries{"enter Player", "enter Player", "stay Player"}));
}

// Works only for a player placed under a rig, as DroppedPairs does, because the parent pointer is
// dereferenced unchecked.
Object& RigOf(Collider& player) {
    return *player.GetObject().Parent();
}

// The player's side holds the pair's only trigger and only body, so turning its trigger plain or
// disabling the rig's body is enough to end the reports.
const DropCase kDrops[] = {
    {"DisabledTrigger", [](Collider& player, Collider&, bool on) { player.SetEnabled(on); }},
    {"DisabledOtherCollider", [](Collider&, Collider& pickup, bool on) { pickup.SetEnabled(on); }},
    {"DeactivatedObject",
     [](Collider& player, Collider&, bool on) { player.GetObject().SetActive(on); }},
    {"DeactivatedParent",
     [](Collider& player, Collider&, bool on) { RigOf(player).SetActive(on); }},
    {"DeactivatedOtherObject",
     [](Collider&, Collider& pickup, bool on) { pickup.GetObject().SetActive(on); }},
    {"DisabledBody", [](Collider& player, Collider&,
                        bool on) { RigOf(player).GetComponent<Body>()->SetEnabled(on); }},
    {"TriggerTurnedPlain", [](Collider& player, Collider&, bool on) { player.isTrigger = on; }},
};

INSTANTIATE_TEST_SUITE_P(Physics, DroppedPairs, ::testing::ValuesIn(kDrops),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, AColliderAddedOverAnotherEntersOnTheNextStep) {
    Collider& player = PlaceBodyTrigger("Player", Sphere(0.5f));
    // Runs once with the player alone, so the zone is a collider added after the physics world has
    // already stepped.
    Step();
    Object& zone = Make("Zone");
    zone.AddComponent<TriggerLog>();
    zone.AddComponent<engine::BoxCollider>();
    Step();
    EXPECT_EQ(Log(player).entries, Entries{"enter Zone"});
    EXPECT_EQ(Log(zone).entries, Entries{"enter Player"});
}

TEST_F(PhysicsTest, RemovingEitherObjectEndsItsReports) {
    for (bool removeBody : {true, false}) {
        Collider& player = PlaceBodyTrigger("Player", Sphere(0.5f));
        Collider& pickup = Place("Pickup", Sphere(0.5f, {0.5f, 0, 0}));
        // Chosen before the removal, so the log read afterwards belongs to the object that remains
        // in the scene.
        Object& survivor = removeBody ? pickup.GetObject() : player.GetObject();
        Step();
        Scene().Remove(removeBody ? player.GetObject() : pickup.GetObject());
        Step(3);  // the removal takes effect at the end of the first of these frames
        // One entry from the step before the removal and one stay from the frame in which it is
        // still pending; the last two frames add nothing.
        EXPECT_EQ(Log(survivor).entries.size(), 2u) << "removed the body: " << removeBody;
        // Clears the scene for the second round, where a leftover survivor would overlap the new
        // pair.
        Scene().Remove(survivor);
        Step();
    }
}

TEST_F(PhysicsTest, OnlyCreatedEnabledBehavioursHear) {
    Collider& player = PlaceBodyTrigger("Player", Sphere(0.5f));
    // A second log on the same object. Log(player) finds the enabled one that was added first, so
    // this one is kept by reference.
    auto& asleep = player.GetObject().AddComponent<TriggerLog>();
    asleep.SetEnabled(false);
    Place("Pickup", Sphere(0.5f, {0.5f, 0, 0}));
    Step();
    EXPECT_EQ(Log(player).entries, Entries{"enter Pickup"});
    EXPECT_TRUE(asleep.entries.empty());
}

// Detection runs after the physics ticks of the same step, inside the engine's frame.
TEST_F(PhysicsTest, APhysicsTickMovingIntoAnObstacleHearsOfItInThatStep) {
    struct Glider : engine::Behaviour {
        using Behaviour::Behaviour;
        std::string_view ClassName() const override { return "Glider"; }
        void PhysicsTick() override { GetObject().GetTransform().Translate({1, 0, 0}); }
    };
    // The wall spans x from -0.5 to 0.5. After the first tick the sphere reaches -1 and is still
    // apart; after the second it reaches 0 and overlaps. If detection ran before the ticks, the
    // second step would still see x = -1.5 and the log would stay empty.
    Collider& player = PlaceBodyTrigger("Player", Sphere(0.5f, {-2.5f, 0, 0}));
    player.GetObject().AddComponent<Glider>();
    Place("Wall", Box({1, 1, 1}));
    Step();  // x = -1.5: apart
    EXPECT_TRUE(Log(player).entries.empty());
    Step();  // x = -0.5
    EXPECT_EQ(Log(player).entries, Entries{"enter Wall"});
}

}  // namespace
