// The weapons: shots per run, the fire button through each weapon's busy phase, the
// missile's lock and flight, and what each weapon does to the enemy.
#include <gtest/gtest.h>

#include <functional>

#include "tests/combat/CombatWorld.h"

namespace {

using combat_test::CombatWorld;
using combat_test::kBurstSeconds;
using combat_test::kStep;
using game::GameMode;
using game::Player;
using game::Score;

// True only if the button can be pressed and the ring shows. A false result needs just one of them
// off, so the busy test checks the two separately after the press.
bool Ready(CombatWorld& w) {
    return w.fireButton->Interactable() && w.ring->ActiveSelf();
}

struct Shots {
    GameMode mode;
    int stored;
    int shots;
};

void PrintTo(const Shots& s, std::ostream* os) {
    *os << "mode " << static_cast<int>(s.mode) << ", " << s.stored << " stored";
}

class WeaponShotsTest : public testing::TestWithParam<Shots> {};

// The row without shots also presses the button, so an empty weapon is covered too: the stored
// number must stay 0 there and must not drop below it.
TEST_P(WeaponShotsTest, EachRunHasTheStoredShotsOrNinetyNineInATestFlight) {
    const Shots& s = GetParam();
    CombatWorld w({.mode = s.mode, .difficulty = "Normal", .uses = s.stored});
    EXPECT_EQ(w.weapon->Ammo(), s.shots);
    EXPECT_EQ(w.uses->GetText(), std::to_string(s.shots));
    EXPECT_EQ(Ready(w), s.shots > 0);
    w.weapon->Fire();
    EXPECT_EQ(w.store.GetInt(game::keys::NbBonusPlane(4)), s.stored) << "firing writes nothing";
}

// The two test flight rows differ only in the stored number, 0 and 4, and both expect 99, so the
// store has no say in that mode.
INSTANTIATE_TEST_SUITE_P(Runs, WeaponShotsTest,
                         testing::Values(Shots{GameMode::Unlimited, 3, 3},
                                         Shots{GameMode::Unlimited, 0, 0},
                                         Shots{GameMode::TestFlight, 0, 99},
                                         Shots{GameMode::TestFlight, 4, 99}));

// Each weapon's busy phase, with no enemy about (a Normal run is too slow for one): the
// button goes with the press and comes back when the phase is over, while shots are left.
struct Busy {
    const char* bonus;
    float seconds;  // how long the weapon stays busy
    // Only the clip's name; the test adds the path of the object that plays it to get the key for
    // Played.
    const char* sound;
};

void PrintTo(const Busy& b, std::ostream* os) {
    *os << b.bonus;
}

class WeaponBusyTest : public testing::TestWithParam<Busy> {};

// Two shots are needed to tell the flags apart. After the first phase one shot is left, so
// Available and Ready both return. After the second the weapon is Available again, but with no
// ammo Ready stays false.
TEST_P(WeaponBusyTest, TheButtonReturnsAfterTheBusyPhaseWhileShotsAreLeft) {
    const Busy& b = GetParam();
    CombatWorld w({.difficulty = "Normal", .bonus = b.bonus, .uses = 2});
    w.weapon->Fire();
    EXPECT_FALSE(w.weapon->Available);
    EXPECT_FALSE(w.fireButton->Interactable());
    EXPECT_FALSE(w.ring->ActiveSelf());
    EXPECT_EQ(w.Played(std::string(b.sound) + "@Rig/Bonus/Weapon"), 1);
    // The two checks bracket the end of the phase by a tenth of a second on either side: with 5.05
    // s the weapon must be busy at 4.95 s and free at 5.15 s.
    w.Seconds(b.seconds - 0.1f);
    EXPECT_FALSE(w.weapon->Available) << "still busy";
    w.Seconds(0.2f);
    EXPECT_TRUE(w.weapon->Available);
    EXPECT_TRUE(Ready(w));

    w.weapon->Fire();
    EXPECT_EQ(w.weapon->Ammo(), 0);
    w.Seconds(b.seconds + 0.2f);
    EXPECT_TRUE(w.weapon->Available);
    EXPECT_FALSE(Ready(w)) << "no shot left";
}

INSTANTIATE_TEST_SUITE_P(Weapons, WeaponBusyTest,
                         testing::Values(Busy{"Machinegun", kBurstSeconds, "Burst"},
                                         Busy{"Laser", 5.05f, "Charge"}));

TEST(Weapon, TheMachineGunsZoneIsActiveForTheBurst) {
    CombatWorld w({.difficulty = "Normal", .uses = 1});
    w.weapon->Fire();
    EXPECT_TRUE(w.gunZone->ActiveSelf());
    // The zone is looked at 0.04 s before the burst ends and again 0.02 s after it, so a change to
    // the burst's length shows up here.
    w.Seconds(kBurstSeconds - 0.04f);
    EXPECT_TRUE(w.gunZone->ActiveSelf());
    w.Seconds(0.06f);
    EXPECT_FALSE(w.gunZone->ActiveSelf());
}

TEST(Weapon, APressWhileBusySpendsNothing) {
    CombatWorld w({.difficulty = "Normal", .uses = 3});
    w.weapon->Fire();
    w.Frame();
    // Only a frame has passed, so the burst is still running. The first press took the count from
    // 3 to 2 and this one must leave it there.
    w.weapon->Fire();
    EXPECT_EQ(w.weapon->Ammo(), 2);
}

TEST(Weapon, TheMachineGunDestroysAnEnemyOnStation) {
    CombatWorld w;
    ASSERT_TRUE(w.UntilOnStation());
    // The score is static and outlives a single world, and the flight to the station may have
    // added to it. Zeroing it here leaves just the points for the kill.
    Score::m_score = 0;
    w.weapon->Fire();
    w.Frame();
    EXPECT_TRUE(w.enemy->Dead());
    // A destroyed enemy still reports itself as activated; being dead and being active are
    // separate states.
    EXPECT_TRUE(w.enemy->Activate());
    EXPECT_EQ(Score::GetScore(), 1000);
    EXPECT_EQ(w.message->GetText(), "Enemy destroyed!");
}

TEST(Weapon, TheLaserFlashesAndHitsTheEnemyWhereverItIs) {
    CombatWorld w({.bonus = "Laser"});
    ASSERT_TRUE(w.UntilOnStation());
    Score::m_score = 0;
    w.carrier->GetTransform().SetLocalPosition({1.4f, 0.0f, 4.4f});  // well aside
    w.weapon->Fire();
    w.Seconds(4.7f);
    EXPECT_EQ(w.flash->Colour(), glm::vec4(0.0f)) << "still charging";
    EXPECT_FALSE(w.enemy->Dead());
    float brightest = 0.0f;
    // The flash is sampled every frame because its peak would be missed by looking only at the
    // end. The limit of 20 frames ends the loop even if the hit never comes, and the check for
    // Dead below then fails.
    for (int i = 0; i < 20 && !w.enemy->Dead(); ++i) {
        w.Frame();
        brightest = std::max(brightest, w.flash->Colour().a);
    }
    // The peak must reach the full alpha of kFlash. By the frame in which the enemy dies the
    // colour must be back near zero, so the hit comes after the flash and not with it.
    EXPECT_FLOAT_EQ(brightest, CombatWorld::kFlash.a);
    EXPECT_LT(glm::length(w.flash->Colour()), 1e-5f) << "faded out";
    EXPECT_TRUE(w.enemy->Dead());
    EXPECT_EQ(Score::GetScore(), 2000);
    EXPECT_EQ(w.message->GetText(), "Enemy destroyed!");
}

TEST(Weapon, ItsSoundsPlayWhateverTheSoundSwitchSays) {
    CombatWorld w({.difficulty = "Normal", .sounds = 0});
    w.weapon->Fire();
    EXPECT_EQ(w.Played("Burst@Rig/Bonus/Weapon"), 1);
}

// The missile's lock: an active enemy, within half a unit sideways of the weapon, ahead of
// where the rig stands. Each arrangement is held for a look of the lock.
struct Lock {
    const char* name;
    // Called again before every frame, so an arrangement holds even if the game moves the objects
    // in between. It must therefore bear being repeated.
    std::function<void(CombatWorld&)> arrange;  // before each frame
    bool locked;
};

void PrintTo(const Lock& l, std::ostream* os) {
    *os << l.name;
}

// Puts the weapon's holder at the given sideways distance from the enemy's present x and keeps its
// y and z. The sign picks the side, so the 0.4 and 0.6 cases also test different sides.
void Aside(CombatWorld& w, float offset) {
    const float x = w.enemyObject->GetTransform().Position().x;
    glm::vec3 p = w.weaponHolder->GetTransform().Position();
    p.x = x + offset;
    w.weaponHolder->GetTransform().SetPosition(p);
}

class MissileLockTest : public testing::TestWithParam<Lock> {};

TEST_P(MissileLockTest, LocksOnlyOnAnActiveEnemyStraightAhead) {
    const Lock& l = GetParam();
    CombatWorld w({.bonus = "HomingMissile"});
    EXPECT_FALSE(Ready(w)) << "nothing to lock on at the start";
    ASSERT_TRUE(w.UntilOnStation());
    // The int is compared with a float, so a fraction of a step rounds up and the arrangement is
    // held for at least a quarter of a second.
    for (int i = 0; i < 0.25f / kStep; ++i) {
        l.arrange(w);
        w.Frame();
    }
    EXPECT_EQ(Ready(w), l.locked) << l.name;
}

INSTANTIATE_TEST_SUITE_P(
    Conditions, MissileLockTest,
    testing::Values(Lock{"on station straight ahead", [](CombatWorld&) {}, true},
                    Lock{"0.4 aside", [](CombatWorld& w) { Aside(w, 0.4f); }, true},
                    Lock{"0.6 aside", [](CombatWorld& w) { Aside(w, -0.6f); }, false},
                    Lock{"far above",
                         [](CombatWorld& w) {
                             // Height is not part of the lock: 30 units of vertical distance still
                             // leave the enemy locked.
                             w.weaponHolder->GetTransform().SetLocalPosition({0.0f, -30.0f, 0.0f});
                         },
                         true},
                    Lock{"not ahead of z 6",
                         [](CombatWorld& w) {
                             // Just z changes. Keeping x and y means that a lost lock can only
                             // come from the distance ahead, not from a sideways shift.
                             glm::vec3 p = w.rig->GetTransform().Position();
                             w.rig->GetTransform().SetPosition({p.x, p.y, 1.0f});
                         },
                         false},
                    Lock{"no longer active",
                         [](CombatWorld& w) {
                             if (!w.enemy->Dead()) w.enemy->Overtake();
                         },
                         false},
                    Lock{"a wreck that has not scrolled away",
                         [](CombatWorld& w) {
                             // With the speed held at zero the wreck stays where it was hit. The
                             // check for Dead lets the laser strike once although this runs every
                             // frame. Being destroyed does not by itself end the lock.
                             Player::SetSpeed(0.0f);
                             if (!w.enemy->Dead()) w.enemy->Laser();
                         },
                         true}),
    [](const testing::TestParamInfo<Lock>& info) {
        // GoogleTest does not accept spaces or dots in a case name, so "0.4 aside" becomes
        // "0_4_aside". Names have to stay distinct after this replacement, because duplicates are
        // rejected.
        std::string name = info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST(Missile, FliesAtTheEnemyAndReloadsOnTheHit) {
    CombatWorld w({.bonus = "HomingMissile", .uses = 2});
    ASSERT_TRUE(w.UntilOnStation());
    // Gives the lock time for a look at the enemy; without it the weapon could still be unready on
    // arrival.
    w.Seconds(0.2f);
    ASSERT_TRUE(Ready(w));
    Score::m_score = 0;
    w.weapon->Fire();
    EXPECT_TRUE(w.missileObject->ActiveSelf());
    EXPECT_FALSE(w.weapon->Available);
    EXPECT_EQ(w.Played("Launch@Rig/Bonus/Weapon"), 1);
    const glm::vec3 from = w.missileObject->GetTransform().Position();
    w.Frame();
    const glm::vec3 to = w.missileObject->GetTransform().Position();
    // Both positions are in world space with one frame between them, so the length is speed times
    // step whichever way the missile heads.
    EXPECT_NEAR(glm::length(to - from), game::Missile::SPEED * kStep, 1e-3f) << "one tick's flight";
    // Stops in the very frame of the hit, so the checks below describe the state right then:
    // missile hidden and back at its holder, weapon free, one of two shots left.
    for (int i = 0; i < 20 && !w.enemy->Dead(); ++i)
        w.Frame();
    EXPECT_EQ(Score::GetScore(), 1500);
    EXPECT_FALSE(w.missileObject->ActiveSelf());
    EXPECT_EQ(w.missileObject->GetTransform().LocalPosition(), glm::vec3(0.0f));
    EXPECT_FALSE(w.missile->Explosion);
    EXPECT_TRUE(w.weapon->Available);
    EXPECT_EQ(w.weapon->Ammo(), 1);
}

TEST(Missile, KeepsChasingAnEnemyThatFledAndTheWeaponStaysBusy) {
    CombatWorld w({.bonus = "HomingMissile"});
    ASSERT_TRUE(w.UntilOnStation());
    w.Seconds(0.2f);
    ASSERT_TRUE(Ready(w));
    w.weapon->Fire();
    // The enemy leaves after the launch. Without a hit nothing reloads the missile, so it stays in
    // flight and the weapon stays busy.
    w.enemy->GetAway();
    w.Seconds(1.0f);
    EXPECT_TRUE(w.missileObject->ActiveSelf());
    EXPECT_FALSE(w.weapon->Available);
    EXPECT_FALSE(Ready(w));
    const float gap = glm::length(w.missileObject->GetTransform().Position() -
                                  w.enemyObject->GetTransform().Position());
    EXPECT_LT(gap, 1.5f) << "it circles where the enemy went";
}

}  // namespace
