/*
 * Places colliders in a scene, runs fixed steps and reads the trigger logs to decide which shapes
 * overlapped. A table of shape pairs checks the overlap test itself, and further tests check how
 * world shapes follow parents, offsets and moves. Flags, offsets and positions have to be set
 * before the step that should see them. The last test needs no step: it calls the size setters
 * directly and checks the exception and the size left behind.
 */
#include <cmath>
#include <stdexcept>

#include "PhysicsTest.h"

using engine::Collider;
using Axis = engine::CapsuleCollider::Axis;

namespace {

struct PairCase {
    // Also becomes the last part of the test's name, so it must be unique in the table and hold
    // only letters and digits.
    const char* name;
    ShapeSpec trigger;  // on a body
    ShapeSpec other;
    bool overlap;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PairCase. Without it, a failure would show the struct as raw bytes.
void PrintTo(const PairCase& c, std::ostream* os) {
    *os << c.name;
}

// Each "inside its bounds" case sits within the other shape's world box, so only the exact
// test can tell it apart. A yaw of 45 degrees turns +x towards -z; a roll of 90 turns +y
// towards -x.
const PairCase kPairs[] = {
    {"SpheresApart", Sphere(0.5f), Sphere(0.5f, {1.1f, 0, 0}), false},
    {"SpheresOverlapping", Sphere(0.5f), Sphere(0.5f, {0.9f, 0, 0}), true},
    {"SpheresTouching", Sphere(0.5f), Sphere(0.5f, {1, 0, 0}), true},
    {"SphereGrowsWithItsLargestAxisScale", Sphere(0.5f).Scaled({1, -3, 1}),
     Sphere(0.5f, {1.9f, 0, 0}), true},
    {"BoxesApart", Box({1, 1, 1}), Box({1, 1, 1}, {1.01f, 0, 0}), false},
    {"BoxesTouchingFaces", Box({1, 1, 1}), Box({1, 1, 1}, {1, 0, 0}), true},
    {"BoxesOverlappingAtCorners", Box({1, 1, 1}), Box({1, 1, 1}, {0.9f, 0.9f, 0.9f}), true},
    {"YawedPlankMissesABoxInsideItsBounds", Box({4, 1, 0.1f}).Turned({0, 45, 0}),
     Box({0.4f, 0.4f, 0.4f}, {0.9f, 0, 0.9f}), false},
    {"YawedPlankCrossesABoxItsUnturnedSelfWouldMiss", Box({4, 1, 0.1f}).Turned({0, 45, 0}),
     Box({0.4f, 0.4f, 0.4f}, {0.9f, 0, -0.9f}), true},
    {"RolledBoxesFacingAcrossAGap", Box({1, 1, 1}).Turned({0, 0, 45}),
     Box({1, 1, 1}, {1, 1, 0}).Turned({0, 0, 45}), false},
    {"BoxStretchedByItsScale", Box({1, 1, 1}).Scaled({3, 1, 1}), Sphere(0.5f, {1.9f, 0, 0}), true},
    {"SphereNearABoxEdge", Box({2, 2, 2}), Sphere(0.5f, {1.3f, 1.3f, 0}), true},
    {"SphereOffABoxEdgeInsideItsBounds", Box({2, 2, 2}), Sphere(0.5f, {1.4f, 1.4f, 0}), false},
    {"CapsuleAlongXReachesABox", Capsule(0.5f, 4, Axis::X), Box({1, 1, 1}, {1.8f, 0, 0}), true},
    {"CapsuleAlongYMissesThatBox", Capsule(0.5f, 4, Axis::Y), Box({1, 1, 1}, {1.8f, 0, 0}), false},
    {"CapsuleAlongZReachesABoxAhead", Capsule(0.5f, 4, Axis::Z), Box({1, 1, 1}, {0, 0, 1.8f}),
     true},
    {"BoxCornerIntoACapsuleSide", Box({1, 1, 1}).Turned({0, 45, 0}),
     Capsule(0.5f, 4, Axis::Y, {1.1f, 0, 0}), true},
    {"SphereBesideACapsuleSide", Capsule(0.5f, 4, Axis::Y), Sphere(0.5f, {0.9f, 1, 0}), true},
    {"SphereOffACapsuleCapInsideItsBounds", Capsule(0.5f, 4, Axis::Y),
     Sphere(0.5f, {0.8f, 2.2f, 0}), false},
    {"CapsuleStretchedAlongItsAxis", Capsule(0.5f, 2, Axis::Y).Scaled({1, 2, 1}),
     Sphere(0.5f, {0, 2.4f, 0}), true},
    {"CapsuleWidenedAcrossItsAxis", Capsule(0.5f, 4, Axis::Y).Scaled({1, 1, 2}),
     Sphere(0.5f, {1.4f, 0, 0}), true},
    {"RolledCapsuleLiesAlongX", Capsule(0.5f, 4, Axis::Y).Turned({0, 0, 90}),
     Sphere(0.5f, {1.8f, 0, 0}), true},
    {"ShortCapsuleIsASphere", Capsule(0.5f, 0.2f, Axis::Y), Sphere(0.5f, {0, 1.1f, 0}), false},
    {"CrossedCapsulesOverlapping", Capsule(0.5f, 4, Axis::X),
     Capsule(0.5f, 4, Axis::Z, {0, 0.9f, 0}), true},
    {"CrossedCapsulesApart", Capsule(0.5f, 4, Axis::X), Capsule(0.5f, 4, Axis::Z, {0, 1.1f, 0}),
     false},
    {"ParallelCapsulesApart", Capsule(0.5f, 4, Axis::Y), Capsule(0.5f, 4, Axis::Y, {1.1f, 0, 0}),
     false},
};

// PhysicsTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ShapePairs : public PhysicsTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(ShapePairs, OverlapIsExactForEveryPairOfShapes) {
    const PairCase& c = GetParam();
    Collider& trigger = PlaceBodyTrigger("Trigger", c.trigger);
    Collider& other = Place("Other", c.other);
    Step();
    EXPECT_EQ(Log(trigger).entries, c.overlap ? Entries{"enter Other"} : Entries{});
    EXPECT_EQ(Log(other).entries, c.overlap ? Entries{"enter Trigger"} : Entries{});
}

// ValuesIn makes one test for each row of the table, and the lambda names it after the row instead
// of its index.
INSTANTIATE_TEST_SUITE_P(Physics, ShapePairs, ::testing::ValuesIn(kPairs),
                         [](const auto& info) { return std::string(info.param.name); });

// Probes just inside and just outside the sphere along each axis pin its world centre and
// radius; getting the parent's rotation, its scale or the collider's offset wrong moves them.
TEST_F(PhysicsTest, ShapesFollowTheParentsRotationScaleAndTheColliderOffset) {
    engine::Object& parent = Make("Parent", {10, 0, 0});
    parent.GetTransform().SetLocalEulerAngles({0, 90, 0});  // +x to -z, +z to +x
    parent.GetTransform().SetLocalScale({2, 2, 2});
    Collider& sphere = PlaceBodyTrigger("Sphere", Sphere(0.25f, {1, 0, 0}));
    // Passing false keeps the local position (1, 0, 0), which from here on is read in the parent's
    // space rather than the world's.
    sphere.GetObject().SetParent(&parent, false);
    sphere.center = {0, 0, 1};
    // Position and offset add up to (1, 0, 1) in the parent's space. Scaling by 2 gives (2, 0, 2),
    // the yaw turns that into (2, 0, -2), and the parent's position moves it to (12, 0, -2). The
    // radius doubles from 0.25 to 0.5.
    const glm::vec3 worldCenter{12, 0, -2};  // radius 0.5

    const glm::vec3 directions[] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                    {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
    // The radii add up to 1, so a probe at 0.95 overlaps by 0.05 and one at 1.05 leaves a gap of
    // 0.05. The probes also overlap one another, but they have neither trigger nor body, so this
    // adds nothing to their logs.
    std::vector<Collider*> near, far;
    for (const glm::vec3& d : directions) {
        near.push_back(&Place("Near", Sphere(0.5f, worldCenter + 0.95f * d)));
        far.push_back(&Place("Far", Sphere(0.5f, worldCenter + 1.05f * d)));
    }
    Step();
    for (size_t i = 0; i < near.size(); ++i) {
        EXPECT_EQ(Log(*near[i]).entries, Entries{"enter Sphere"}) << "direction " << i;
        EXPECT_TRUE(Log(*far[i]).entries.empty()) << "direction " << i;
    }
}

// The box spans x from 2.5 to 3.5. The sphere reaches 0.5 on the first step, 2.7 on the second and
// is far to the left on the third, so one entry is expected. A shape left behind at 2.2 would add
// a stay.
TEST_F(PhysicsTest, ShapesFollowAMovedObjectOnTheNextStep) {
    Collider& trigger = PlaceBodyTrigger("Trigger", Sphere(0.5f));
    Place("Obstacle", Box({1, 1, 1}, {3, 0, 0}));
    Step();
    trigger.GetObject().GetTransform().SetLocalPosition({2.2f, 0, 0});
    Step();
    trigger.GetObject().GetTransform().SetLocalPosition({-3, 0, 0});
    Step();
    EXPECT_EQ(Log(trigger).entries, Entries{"enter Obstacle"});
}

// The parent is there so that the message has to give the path "Carrier/Enemy", not just the
// object's own name. The valid sizes set first are what each refused call must leave in place.
TEST_F(PhysicsTest, ABadSizeIsRefusedNamingItAndKeepsTheOldOne) {
    engine::Object& o = Make("Enemy", {}, &Make("Carrier"));
    auto& box = o.AddComponent<engine::BoxCollider>();
    auto& sphere = o.AddComponent<engine::SphereCollider>();
    auto& capsule = o.AddComponent<engine::CapsuleCollider>();
    box.SetSize({2, 3, 4});
    sphere.SetRadius(1.5f);
    capsule.SetRadius(0.25f);
    capsule.SetHeight(3);

    struct Case {
        std::function<void()> set;
        // Words the message must contain: the collider's class, the field and the refused value.
        std::vector<std::string> named;
        std::function<bool()> kept;
    };
    // Covers negative, infinite and NaN values. NaN needs its own row because it compares false
    // with everything, so a check for "less than zero" alone would let it through. The box rows
    // spoil one component each, and the whole vector must stay as it was.
    const Case cases[] = {
        {[&] {
             box.SetSize({2, -1, 4});
         },
         {"BoxCollider", "size.y", "-1"},
         [&] { return box.Size() == glm::vec3(2, 3, 4); }},
        {[&] {
             box.SetSize({2, 3, INFINITY});
         },
         {"BoxCollider", "size.z", "inf"},
         [&] { return box.Size() == glm::vec3(2, 3, 4); }},
        {[&] { sphere.SetRadius(-0.5f); },
         {"SphereCollider", "radius", "-0.5"},
         [&] { return sphere.Radius() == 1.5f; }},
        {[&] { capsule.SetRadius(NAN); },
         {"CapsuleCollider", "radius", "nan"},
         [&] { return capsule.Radius() == 0.25f; }},
        {[&] { capsule.SetHeight(-2); },
         {"CapsuleCollider", "height", "-2"},
         [&] { return capsule.Height() == 3.0f; }},
    };
    for (const Case& c : cases) {
        try {
            c.set();
            // Records a failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted a bad size";
        } catch (const std::invalid_argument& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("Carrier/Enemy"), std::string::npos) << message;
            for (const std::string& word : c.named)
                EXPECT_NE(message.find(word), std::string::npos) << message;
        }
        // Stands after the try block so that the old size is checked whether or not the setter
        // threw.
        EXPECT_TRUE(c.kept());
    }
}

}  // namespace
