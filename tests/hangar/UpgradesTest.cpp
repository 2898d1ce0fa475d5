/*
 * Checks what can be bought on the upgrade screen: three steps each of speed and reactivity, paid
 * in coins or bucks, and bonus uses, paid in bucks. OpenUpgrades() brings a new world to that
 * screen with a chosen amount of money; the tests then call the hangar's buying methods or tap the
 * controls. A purchase is followed through the wallet, the aircraft's stored level and value, the
 * copy kept for a run, the texts and the sounds. The kAbilities table lets one test body serve
 * both abilities, with keys and control names put together from the ability's name.
 */
#include <gtest/gtest.h>

#include "tests/menu/MenuWorld.h"

using menu_test::MenuWorld;
using menu_test::State;

namespace {

// A first launch with aircraft `selected` owned and selected, the upgrade screen open on it.
void OpenUpgrades(MenuWorld& w, int selected, int coins, int bucks) {
    w.Start();
    game::MenuPlane& h = w.Hangar();
    while (h.PlaneNumVisu != selected)
        h.Next();
    // Written directly, so the money a test asks for is not spent on the aircraft.
    w.store.SetInt("PlaneBuyed(" + h.PlaneName(selected) + ")", 1);
    h.Select();
    // This comes on top of what a first launch already holds: 4000 coins here read as 4250 in the
    // store.
    w.Wallet().AddCoins(coins);
    w.Wallet().AddBucks(bucks);
    w.GoTo(State::CustomAircraft);
    w.played.clear();
}

// Pointers to members let a test buy, and read level and value, for either ability through the
// same lines. The names must match the keys and controls exactly, as both are built from them.
struct Ability {
    const char* name;  // as the screen and the keys spell it
    void (game::MenuPlane::*buy)(bool inCoins);
    int game::MenuPlane::*level;
    float game::MenuPlane::*shown;
    // Carries no aircraft number: it holds the value of the selected aircraft.
    const char* runKey;
};

const Ability kAbilities[] = {
    {"Speed", &game::MenuPlane::BuySpeed, &game::MenuPlane::PlaneSpeedLevel,
     &game::MenuPlane::PlaneSpeed, "SpeedCur"},
    {"Reactivity", &game::MenuPlane::BuyReactivity, &game::MenuPlane::PlaneReactivityLevel,
     &game::MenuPlane::PlaneReactivity, "ReactivityCur"},
};

}  // namespace

TEST(HangarUpgrades, ThreeUpgradesPerAbilityAtRisingPricesThenLevelMaxAndNoFourth) {
    for (const Ability& a : kAbilities) {
        // Each ability and currency gets its own world, so each run starts at level 0.
        for (const bool inCoins : {true, false}) {
            SCOPED_TRACE(std::string(a.name) + (inCoins ? " in coins" : " in bucks"));
            MenuWorld w;
            const int n = 2;
            // Enough for all three steps in either currency: 5000 + 10000 + 15000 coins or 10 + 20
            // + 30 bucks. Only one of the two is spent.
            OpenUpgrades(w, n, 30000, 60);
            game::MenuPlane& h = w.Hangar();
            const std::string ability = a.name;
            const std::string currency = inCoins ? "Coins" : "Bucks";
            // The lowest value depends on the aircraft, so the expected values are counted from
            // it.
            const float start = std::string(a.name) == "Speed" ? h.SpeedMin(n) : h.ReactivityMin(n);
            for (int k = 1; k <= 3; ++k) {
                SCOPED_TRACE(k);
                const int price = inCoins ? k * 5000 : k * 10;
                EXPECT_EQ(w.TextOf("Custom" + ability + currency + "Price"), std::to_string(price));
                // Read before the purchase, so the first round shows "Level 0/3" at 5000 coins or
                // 10 bucks.
                EXPECT_EQ(w.TextOf("Custom" + ability + "Level"),
                          "Level " + std::to_string(k - 1) + "/3");
                EXPECT_TRUE(w.Shown(ability + "Buy" + currency));
                const int before = w.store.GetInt(currency);
                (h.*a.buy)(inCoins);
                EXPECT_EQ(w.store.GetInt(currency), before - price);
                EXPECT_EQ(h.*a.level, k);
                EXPECT_EQ(w.store.GetInt("Plane" + ability + "Level(2)"), k);
                // Each level adds 1.5 to the lowest value, so level 3 stands 4.5 above it.
                const float raised = start + static_cast<float>(k) * 1.5f;
                EXPECT_FLOAT_EQ(w.store.GetFloat("Plane" + ability + "Cur(2)"), raised);
                EXPECT_FLOAT_EQ(h.*a.shown, raised);
                // The selected aircraft's run copy follows, so a run launched now flies it.
                EXPECT_FLOAT_EQ(w.store.GetFloat(a.runKey), raised);
                EXPECT_EQ(w.Played("buy"), k);
            }
            EXPECT_EQ(w.TextOf("Custom" + ability + "Level"), "Level 3/3");
            EXPECT_EQ(w.TextOf("Custom" + ability + "CoinsPrice"), "Level Max");
            EXPECT_EQ(w.TextOf("Custom" + ability + "BucksPrice"), "Level Max");
            // The buying controls give way to their twins in both currencies, although the
            // currency not used so far could still pay.
            EXPECT_FALSE(w.Shown(ability + "BuyCoins"));
            EXPECT_TRUE(w.Shown(ability + "ImpossibleBuyCoins"));
            EXPECT_FALSE(w.Shown(ability + "BuyBucks"));
            EXPECT_EQ(w.Bar(ability + "RaiseBarFill"), 0.0f) << "no preview past the last upgrade";

            // After three steps in coins there are still 60 bucks, and after three in bucks still
            // over 30000 coins. One of the two calls below could therefore be paid for, and only
            // the level limit stops it.
            const int coins = w.store.GetInt("Coins"), bucks = w.store.GetInt("Bucks");
            const float value = w.store.GetFloat("Plane" + ability + "Cur(2)");
            (h.*a.buy)(true);
            (h.*a.buy)(false);
            EXPECT_EQ(w.store.GetInt("Coins"), coins) << "a fourth upgrade is ignored";
            EXPECT_EQ(w.store.GetInt("Bucks"), bucks);
            EXPECT_EQ(h.*a.level, 3);
            EXPECT_EQ(w.store.GetFloat("Plane" + ability + "Cur(2)"), value);
        }
    }
}

TEST(HangarUpgrades, TheLastUpgradeKeepsThePricesItWasBoughtAt) {
    MenuWorld w;
    OpenUpgrades(w, 0, 0, 60);
    game::MenuPlane& h = w.Hangar();
    h.BuyReactivity(false);
    h.BuyReactivity(false);
    // The first two steps cost 10 and 20, so the third is now offered at 30, which is exactly what
    // is left.
    EXPECT_EQ(h.PlaneReactivityBucksPrice, 30);
    h.BuyReactivity(false);
    EXPECT_EQ(w.store.GetInt("Bucks"), 0);
    // No fourth step exists, so the prices stay at those of the third, 30 bucks and 15000 coins,
    // and do not rise to 40 and 20000.
    EXPECT_EQ(h.PlaneReactivityBucksPrice, 30);
    EXPECT_EQ(h.PlaneReactivityCoinsPrice, 15000);
    EXPECT_EQ(h.PlaneSpeedLevel, 0) << "the other ability is untouched";
    EXPECT_EQ(h.PlaneSpeedBucksPrice, 10);
}

TEST(HangarUpgrades, ASpendTheWalletRefusesRaisesNothing) {
    for (const Ability& a : kAbilities) {
        SCOPED_TRACE(a.name);
        MenuWorld w;
        // Both amounts fall short of the first step: 4250 coins against 5000, counting those of a
        // first launch, and 9 bucks against 10.
        OpenUpgrades(w, 0, 4000, 9);
        game::MenuPlane& h = w.Hangar();
        const float value = h.*a.shown;
        (h.*a.buy)(true);
        (h.*a.buy)(false);
        EXPECT_EQ(h.*a.level, 0);
        EXPECT_EQ(h.*a.shown, value);
        EXPECT_EQ(w.store.GetInt("Plane" + std::string(a.name) + "Level(0)"), 0);
        EXPECT_EQ(w.store.GetInt("Coins"), 4250);
        EXPECT_EQ(w.store.GetInt("Bucks"), 9);
        EXPECT_EQ(w.Played("buy"), 0);
    }
}

TEST(HangarUpgrades, UpgradesAreKeptOnTheNextVisit) {
    MenuWorld w;
    OpenUpgrades(w, 0, 5000, 10);
    w.Hangar().BuySpeed(true);
    // One step of 1.5 above this aircraft's lowest speed of 4.5.
    EXPECT_FLOAT_EQ(w.store.GetFloat("PlaneSpeedCur(0)"), 6.0f);
    w.Hangar().BuyReactivity(false);
    w.Revisit();
    game::MenuPlane& h = w.Hangar();
    EXPECT_EQ(h.PlaneSpeedLevel, 1);
    EXPECT_EQ(h.PlaneReactivityLevel, 1);
    // Prices are worked out again from the stored level: at level 1 the next step costs 2 * 5000
    // coins or 2 * 10 bucks.
    EXPECT_EQ(h.PlaneSpeedCoinsPrice, 10000);
    EXPECT_EQ(h.PlaneSpeedBucksPrice, 20);
    // The run copies must still carry the upgrades after the restart, not the lowest values.
    EXPECT_FLOAT_EQ(w.store.GetFloat("SpeedCur"), 6.0f);
    EXPECT_FLOAT_EQ(w.store.GetFloat("ReactivityCur"), 7.5f);
}

TEST(HangarBonus, TenPurchasesAddTenUsesAndTakeTenBucksEach) {
    MenuWorld w;
    OpenUpgrades(w, 2, 0, 100);
    // The aircraft starts with one use, so ten purchases make 11; unlike the abilities, the bonus
    // does not stop at three.
    ASSERT_EQ(w.store.GetInt("NbBonus_Plane(2)"), 1);
    for (int i = 0; i < 10; ++i)
        w.Hangar().BuyBonus();
    EXPECT_EQ(w.store.GetInt("NbBonus_Plane(2)"), 11);
    EXPECT_EQ(w.store.GetInt("Bucks"), 0);
    EXPECT_EQ(w.TextOf("CustomNbBonus"), "11 x ");
    EXPECT_FALSE(w.Shown("CustomBonusBuy"));
    EXPECT_TRUE(w.Shown("CustomBonusImpossibleBuy"));
    w.Hangar().BuyBonus();
    EXPECT_EQ(w.store.GetInt("NbBonus_Plane(2)"), 11) << "refused without bucks";
    EXPECT_EQ(w.store.GetString("BonusType(2)"), w.content.aircraft[2].bonus) << "kind stays";
    EXPECT_EQ(w.store.GetInt("NbBonus_Plane(3)"), 1) << "only the selected aircraft";
}

TEST(HangarUpgrades, TheUpgradeScreensControlsBuy) {
    MenuWorld w;
    OpenUpgrades(w, 2, 5000, 20);
    // The money comes out exactly: 5000 coins for speed, 10 bucks for reactivity and 10 for the
    // bonus, which leaves 0 bucks.
    ASSERT_TRUE(w.Tap("SpeedBuyCoins"));
    ASSERT_TRUE(w.Tap("ReactivityBuyBucks"));
    ASSERT_TRUE(w.Tap("CustomBonusBuy"));
    EXPECT_EQ(w.Hangar().PlaneSpeedLevel, 1);
    EXPECT_EQ(w.Hangar().PlaneReactivityLevel, 1);
    EXPECT_EQ(w.store.GetInt("NbBonus_Plane(2)"), 2);
    EXPECT_EQ(w.store.GetInt("Bucks"), 0);
    // The second speed step costs 20 bucks and none are left, so the twin is on show; tapping it
    // only makes the "refused" sound.
    ASSERT_TRUE(w.Tap("SpeedImpossibleBuyBucks"));
    EXPECT_EQ(w.Played("refused"), 1);
}
