// The bonus set-up at run start: what each aircraft's bonus keeps of the bonus object and
// its controls in each kind of run.
#include <gtest/gtest.h>

#include "tests/combat/CombatWorld.h"

namespace {

using combat_test::CombatWorld;
using game::GameMode;
using WeaponUse = game::Weapon::WeaponUse;

// One row of the table: the bonus and kind of run, then which objects must still exist after the
// start and which weapon the holder carries.
struct Kept {
    const char* bonus;
    GameMode mode;
    bool fire, boost, controls;  // the two buttons; the uses display and the highlight ring
    bool weaponHolder, boostHolder;
    WeaponUse weapon;
};

// gtest prints the parameter of a failing case with this.
std::ostream& operator<<(std::ostream& out, const Kept& k) {
    return out << k.bonus << " in mode " << static_cast<int>(k.mode);
}

class BonusSetupTest : public testing::TestWithParam<Kept> {};

TEST_P(BonusSetupTest, KeepsOnlyWhatTheAircraftsBonusUses) {
    const Kept& k = GetParam();
    CombatWorld w({.mode = k.mode, .difficulty = "Normal", .bonus = k.bonus});
    w.Frame();
    EXPECT_EQ(w.Find("Fire") != nullptr, k.fire);
    EXPECT_EQ(w.Find("BoostButton") != nullptr, k.boost);
    EXPECT_EQ(w.Find("Uses") != nullptr, k.controls);
    EXPECT_EQ(w.Find("Ring") != nullptr, k.controls);
    // The bonus object itself stays only as long as one of its two holders does.
    EXPECT_EQ(w.Find("Bonus") != nullptr, k.weaponHolder || k.boostHolder);
    EXPECT_EQ(w.Find("Weapon") != nullptr, k.weaponHolder);
    EXPECT_EQ(w.Find("BoostHolder") != nullptr, k.boostHolder);
    if (engine::Object* bonus = w.Find("Bonus")) {
        EXPECT_EQ(bonus->GetComponent<game::Bonus>(), nullptr) << "its work is done at start";
    }
    // The pointer w.weapon is set when the scene is laid and not cleared, so it may be followed
    // only where the holder was kept.
    if (!k.weaponHolder) return;
    EXPECT_EQ(w.weapon->CurrentWeapon(), k.weapon);
}

// The guns and missiles are kept in the two modes in which CombatWorld lays an enemy, Unlimited
// and TestFlight; in Distance and Timer they leave nothing behind. Boost is kept in Distance as
// well. Rocket, an unknown type, keeps the same objects as a weapon but with WeaponUse::None.
INSTANTIATE_TEST_SUITE_P(
    Bonuses, BonusSetupTest,
    testing::Values(
        Kept{"None", GameMode::Unlimited, false, false, false, false, false, WeaponUse::None},
        Kept{"Boost", GameMode::Unlimited, false, true, true, false, true, WeaponUse::None},
        Kept{"Boost", GameMode::Distance, false, true, true, false, true, WeaponUse::None},
        Kept{"Machinegun", GameMode::Unlimited, true, false, true, true, false,
             WeaponUse::MachineGun},
        Kept{"HomingMissile", GameMode::TestFlight, true, false, true, true, false,
             WeaponUse::HomingMissile},
        Kept{"Laser", GameMode::Unlimited, true, false, true, true, false, WeaponUse::Laser},
        Kept{"Machinegun", GameMode::Distance, false, false, false, false, false, WeaponUse::None},
        Kept{"Laser", GameMode::Timer, false, false, false, false, false, WeaponUse::None},
        Kept{"Rocket", GameMode::Unlimited, true, false, true, true, false, WeaponUse::None}));

// The aircraft number in the message is the default rank of Setup. One of the two shots is spent,
// so the button is off with a shot still left, and six seconds of frames must not change that.
TEST(BonusSetup, AnUnknownBonusSaysSoAndItsFireButtonOnlySpendsShots) {
    CombatWorld w({.difficulty = "Normal", .bonus = "Rocket", .uses = 2});
    EXPECT_EQ(w.Logged("None: unknown bonus type \"Rocket\" of aircraft 4"), 1);
    ASSERT_TRUE(w.fireButton->Interactable());
    w.weapon->Fire();
    EXPECT_EQ(w.weapon->Ammo(), 1);
    EXPECT_EQ(w.uses->GetText(), "1");
    EXPECT_FALSE(w.fireButton->Interactable());
    w.Seconds(6.0f);
    EXPECT_FALSE(w.fireButton->Interactable()) << "no weapon brings it back";
}

TEST(BonusSetup, ATestFlightReadsTheTriedAircraftsBonus) {
    // The hangar's own aircraft (PlaneNum, unset: 0) has no bonus type at all.
    CombatWorld w({.mode = GameMode::TestFlight, .bonus = "Laser"});
    EXPECT_EQ(w.weapon->CurrentWeapon(), WeaponUse::Laser);
    // An empty log shows that no unknown bonus type was reported either.
    EXPECT_EQ(w.log.size(), 0u);
}

}  // namespace
