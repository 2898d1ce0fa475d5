#include "PhysicsTest.h"

using engine::Collider;

namespace {

// The player's hook runs first, then the pickup's: it may change the scene under the
// reports still to go out.
struct HookCase {
    const char* name;
    std::function<void(PhysicsTest& test, Collider& player, Collider& pickup)> onEnter;
    bool pickupHearsThisStep;
    Entries playerLater;  // the player's entries after two more steps
};

void PrintTo(const HookCase& c, std::ostream* os) {
    *os << c.name;
}

class HookChanges : public PhysicsTest, public ::testing::WithParamInterface<HookCase> {};

TEST_P(HookChanges, ReportsOfAStepAreSettledBeforeAnyHookRuns) {
    const HookCase& c = GetParam();
    Collider& player = PlaceBodyTrigger("Player", Sphere(0.5f));
    Collider& pickup = Place("Pickup", Sphere(0.5f, {0.5f, 0, 0}));
    Log(player).onEnter = [&](Collider& other) {
        if (&other == &pickup) c.onEnter(*this, player, pickup);
    };
    // Kept outside the pickup, which may be gone after the step.
    int pickupHeard = 0;
    Log(pickup).onEnter = [&](Collider&) { ++pickupHeard; };
    Step();
    EXPECT_EQ(Log(player).entries, Entries{"enter Pickup"});
    EXPECT_EQ(pickupHeard, c.pickupHearsThisStep ? 1 : 0);
    Step(2);
    Entries later{"enter Pickup"};
    later.insert(later.end(), c.playerLater.begin(), c.playerLater.end());
    EXPECT_EQ(Log(player).entries, later);
}

const HookCase kHooks[] = {
    // The pickup goes at the end of the frame; the step after finds nothing left of it.
    {"RemovesTheOther",
     [](PhysicsTest& t, Collider&, Collider& pickup) { t.Scene().Remove(pickup.GetObject()); },
     true,
     {}},
    {"DeactivatesTheOther",
     [](PhysicsTest&, Collider&, Collider& pickup) { pickup.GetObject().SetActive(false); },
     false,
     {}},
    {"MovesTheOtherAway",
     [](PhysicsTest&, Collider&, Collider& pickup) {
         pickup.GetObject().GetTransform().SetLocalPosition({9, 0, 0});
     },
     true,
     {}},
    {"DisablesItsOwnCollider",
     [](PhysicsTest&, Collider& player, Collider&) { player.SetEnabled(false); },
     true,
     {}},
    {"AddsASecondPickupThere",
     [](PhysicsTest& t, Collider&, Collider&) {
         t.Place("Second", Sphere(0.5f, {-0.5f, 0, 0}));
     },
     true,
     {"stay Pickup", "enter Second", "stay Pickup", "stay Second"}},
};

INSTANTIATE_TEST_SUITE_P(Physics, HookChanges, ::testing::ValuesIn(kHooks),
                         [](const auto& info) { return std::string(info.param.name); });

// A missile that removes itself on impact, while the wall it hit is still told of it. A new
// missile in its place (perhaps at its old address) is a stranger to the wall.
TEST_F(PhysicsTest, AColliderRemovedByItsOwnHookIsForgottenSafely) {
    Collider& missile = PlaceBodyTrigger("Missile", Sphere(0.5f));
    Collider& wall = Place("Wall", Box({1, 1, 1}, {0.5f, 0, 0}));
    Log(missile).onEnter = [&](Collider&) { Scene().Remove(missile.GetObject()); };
    Step(3);
    EXPECT_EQ(Log(wall).entries, Entries{"enter Missile"});
    PlaceBodyTrigger("Missile", Sphere(0.5f));
    Step();
    EXPECT_EQ(Log(wall).entries, (Entries{"enter Missile", "enter Missile"}));
}

}  // namespace
