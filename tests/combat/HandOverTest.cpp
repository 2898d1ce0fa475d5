// What the aircraft and its steering hand over to the enemy: pickups push it back or pull it
// ahead, the steering value is mirrored while the enemy is active, and the run's end takes
// the enemy with it.
#include <gtest/gtest.h>

#include <functional>

#include "tests/combat/CombatWorld.h"

namespace {

using combat_test::CombatWorld;
using combat_test::kStationZ;
using game::GameMode;
using game::Player;

// One row per pickup: the tag handed to the world, and how far the carrier's z must end up from
// kStationZ. A negative dz is a push back.
struct Pickup {
    const char* tag;
    float dz;
};

// GoogleTest finds this by argument lookup, so a failing case is reported by its tag and not as
// raw bytes. It has to stay in the namespace of Pickup.
void PrintTo(const Pickup& p, std::ostream* os) {
    *os << p.tag;
}

class PickupPushTest : public testing::TestWithParam<std::tuple<GameMode, Pickup>> {};

TEST_P(PickupPushTest, BoostsPushTheEnemyBackAndBrakesPullItAhead) {
    const auto& [mode, p] = GetParam();
    CombatWorld w({.mode = mode, .bonus = "None"});
    ASSERT_TRUE(w.UntilOnStation());
    w.PickUp(p.tag);
    // The position is read only after 1.1 simulated seconds, so the test fixes where the carrier
    // ends up and not the path it takes there.
    w.Seconds(1.1f);
    EXPECT_NEAR(w.CarrierZ(), kStationZ + p.dz, 1e-4f) << p.tag;
}

// Combine pairs both modes with both pickups, which makes four cases. A boost must leave the
// carrier at kStationZ - 3.3 and a brake at kStationZ + 3.3.
INSTANTIATE_TEST_SUITE_P(
    Pickups, PickupPushTest,
    testing::Combine(testing::Values(GameMode::Unlimited, GameMode::TestFlight),
                     testing::Values(Pickup{"BonusBoost", -3.3f}, Pickup{"MalusBrake", 3.3f})));

TEST(HandOver, PickupsLeaveAWaitingEnemyWhereItIs) {
    CombatWorld w({.difficulty = "Normal", .bonus = "None"});
    // A copy, so it keeps the old place whatever the carrier does later. The comparison below is
    // exact, without a tolerance: the carrier may not drift at all.
    const glm::vec3 at = w.carrier->GetTransform().Position();
    w.PickUp("MalusBrake");
    w.Seconds(1.1f);
    EXPECT_EQ(w.carrier->GetTransform().Position(), at);
}

TEST(HandOver, ACrashIntoTheSceneryTakesTheEnemyAway) {
    for (GameMode mode : {GameMode::Unlimited, GameMode::TestFlight}) {
        CombatWorld w({.mode = mode, .bonus = "None"});
        ASSERT_TRUE(w.UntilOnStation());
        engine::Object& wall = w.Scene().CreateObject("Wall");
        wall.SetTag("Environment");
        // Placed right on the aircraft, so the two overlap as soon as the next frame runs.
        wall.GetTransform().SetPosition(w.playerObject->GetTransform().Position());
        wall.AddComponent<engine::BoxCollider>();
        w.Frame();
        EXPECT_EQ(Player::Speed(), 0.0f);
        EXPECT_FALSE(w.carrier->ActiveSelf()) << static_cast<int>(mode);
    }
}

TEST(HandOver, FlyingIntoAWreckEndsNothing) {
    CombatWorld w({.bonus = "None"});
    ASSERT_TRUE(w.UntilOnStation());
    w.enemy->Laser();
    const float speed = Player::Speed();
    // The contact is reported by hand, so the outcome does not depend on the wreck and the
    // aircraft really meeting. No frame runs between the two speed readings either, which is why
    // they can be compared exactly.
    w.player->TriggerEnter(*w.enemyObject->GetComponent<engine::Collider>());
    EXPECT_FALSE(Player::Dead());
    EXPECT_EQ(Player::Speed(), speed);
}

// Each steering method turned fully or partly right, once the enemy is on station.
struct Steer {
    int controllerMode;
    std::function<void(engine::Input&)> steer;
    float direction;
};

void PrintTo(const Steer& s, std::ostream* os) {
    *os << "steering method " << s.controllerMode;
}

class SteeringHandOverTest : public testing::TestWithParam<Steer> {};

TEST_P(SteeringHandOverTest, AnActiveEnemyMirrorsTheSteering) {
    const Steer& s = GetParam();
    CombatWorld w({.bonus = "None", .controllerMode = s.controllerMode});
    engine::Input& input = w.Engine().GetInput();
    w.Frame();
    // The input is set once and then held for the rest of the test, so the same steering covers
    // both the arrival and the time on station.
    s.steer(input);
    w.Seconds(1.0f);
    EXPECT_EQ(w.enemy->Direction(), 0.0f) << "arriving: nothing handed over";
    ASSERT_TRUE(w.UntilOnStation());
    w.Seconds(0.4f);
    EXPECT_NEAR(w.enemy->Direction(), s.direction, 1e-5f);
}

// The last value is the direction expected of the enemy. A stick at 0.6 is passed on unchanged, a
// sideways gravity of 0.3 counts double and gives 0.6, and the touch far to the right gives the
// full 1.0.
INSTANTIATE_TEST_SUITE_P(
    Methods, SteeringHandOverTest,
    testing::Values(Steer{0,
                          [](engine::Input& in) {
                              in.touchCount = 1;
                              in.touches[0] = {.id = 1, .position = {980.0f, 1000.0f}};
                          },
                          1.0f},
                    Steer{1,
                          [](engine::Input& in) {
                              in.stickActive = true;
                              in.stickX = 0.6f;
                          },
                          0.6f},
                    Steer{2,
                          [](engine::Input& in) {
                              in.gravity = {0.3f, -0.95f, 0.0f};
                          },
                          0.6f}));

TEST(HandOver, LettingGoOfTheScreenLevelsTheEnemyToo) {
    CombatWorld w({.bonus = "None"});
    ASSERT_TRUE(w.UntilOnStation());
    engine::Input& input = w.Engine().GetInput();
    input.touchCount = 1;
    input.touches[0] = {.id = 1, .position = {100.0f, 1000.0f}};
    w.Seconds(0.4f);
    EXPECT_FLOAT_EQ(w.enemy->Direction(), -1.0f);
    // Clearing the count is enough to let go; the old touch entry stays in the array.
    input.touchCount = 0;
    w.Seconds(0.2f);
    EXPECT_FLOAT_EQ(w.enemy->Direction(), 0.0f);
}

}  // namespace
