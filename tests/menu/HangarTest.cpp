/*
 * Drives the hangar through MenuWorld, which builds the menu scene on an in-memory store and
 * records sounds and log lines. A typical test calls Start, whose first frame writes the
 * first-launch values, then edits the store and calls Revisit, which loads the menu again over the
 * same store so that the hangar takes up the edits. Content, extra objects and listeners that must
 * affect or see the first launch have to be set before Start. Later checks compare the hangar's
 * fields with the stored keys, since both must agree after each operation. The first few tests
 * need no scene and check the ability scale and upgrade prices directly.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "MenuWorld.h"
#include "engine/core/Object.h"
#include "game/ExecutionOrder.h"
#include "game/menu/AbilityScale.h"

using menu_test::MenuWorld;
using menu_test::State;

namespace {

// Copies the whole store into a map ordered by key, so two snapshots compare equal whatever order
// the entries come in, and later writes don't alter an earlier snapshot.
std::map<std::string, engine::StoreValue> Entries(const engine::Store& store) {
    std::map<std::string, engine::StoreValue> out;
    for (const auto& e : store.Entries())
        out[e.key] = e.value;
    return out;
}

// Shows the aircraft at hangar index n by browsing forward from the one in view.
void View(MenuWorld& w, int n) {
    // Going forward alone is enough because Next wraps from the last aircraft to the first, but an
    // index the hangar doesn't have would loop forever. Each step also plays a click, so tests
    // that check sounds clear the played list afterwards.
    while (w.Hangar().PlaneNumVisu != n)
        w.Hangar().Next();
}

// Reads the content files again on each call, so it doesn't see changes a test makes to its own
// world's content. An index outside the list throws.
std::string Name(int n) {
    return menu_test::ShippedContent().aircraft.at(static_cast<size_t>(n)).name;
}

// Reads "AlreadyPlay" in its hooks, as the starter tutorial does before the hangar starts.
class FirstLaunchProbe : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    std::string_view ClassName() const override { return "FirstLaunchProbe"; }
    int ExecutionOrder() const override { return game::kOrderMenu; }
    void Started() override { seenAtStart = GetEngine().GetStore().GetInt("AlreadyPlay"); }
    // Starts at -1 so that a hook that never ran can't be mistaken for a stored 0 or 1.
    int seenAtStart = -1;
};

}  // namespace

TEST(HangarAbilities, TheScaleOfElevenAircraftMatchesTheHangarTable) {
    struct Row {
        float speedMin, speedMax, reactivityMin, reactivityMax;
    };
    // Speeds start at 4.5 and rise by 9 per aircraft, reactivities at 6 by 4: aircraft 3 has 4.5 +
    // 27 = 31.5 and 6 + 12 = 18. Each maximum is three raises of 1.5 above its minimum. The last
    // speed departs from the step: 95.4 rather than 94.5, which brings its maximum to 99.9.
    const Row rows[] = {
        {4.5f, 9.0f, 6.0f, 10.5f},    {13.5f, 18.0f, 10.0f, 14.5f}, {22.5f, 27.0f, 14.0f, 18.5f},
        {31.5f, 36.0f, 18.0f, 22.5f}, {40.5f, 45.0f, 22.0f, 26.5f}, {49.5f, 54.0f, 26.0f, 30.5f},
        {58.5f, 63.0f, 30.0f, 34.5f}, {67.5f, 72.0f, 34.0f, 38.5f}, {76.5f, 81.0f, 38.0f, 42.5f},
        {85.5f, 90.0f, 42.0f, 46.5f}, {95.4f, 99.9f, 46.0f, 50.5f},
    };
    const game::AbilityScale scale = game::MakeAbilityScale(11);
    // These three values are exact in binary floating point, so plain equality holds. The table
    // rows below use EXPECT_FLOAT_EQ because values such as 95.4 are rounded.
    EXPECT_EQ(scale.speedStep, 9.0f);
    EXPECT_EQ(scale.reactivityStep, 4.0f);
    EXPECT_EQ(scale.valueForOneRaise, 1.5f);
    // Asserted rather than expected, as the loop below would index past the end of a shorter
    // vector.
    ASSERT_EQ(scale.speedMin.size(), 11u);
    for (size_t n = 0; n < 11; ++n) {
        SCOPED_TRACE(n);
        EXPECT_FLOAT_EQ(scale.speedMin[n], rows[n].speedMin);
        EXPECT_FLOAT_EQ(scale.reactivityMin[n], rows[n].reactivityMin);
        float speed = scale.speedMin[n], reactivity = scale.reactivityMin[n];
        for (int k = 0; k < 3; ++k) {
            speed += scale.valueForOneRaise;
            reactivity += scale.valueForOneRaise;
        }
        EXPECT_FLOAT_EQ(speed, rows[n].speedMax);
        EXPECT_FLOAT_EQ(reactivity, rows[n].reactivityMax);
    }
    EXPECT_LT(scale.speedMin[10] + 3 * scale.valueForOneRaise, 100.0f) << "never a full bar";
}

TEST(HangarAbilities, ASingleAircraftKeepsItsOwnSpeedAndOtherSizesAreRefused) {
    const game::AbilityScale one = game::MakeAbilityScale(1);
    // With one aircraft the usual starts of 4.5 and 6 don't apply; it gets 50 and 31.5 instead.
    EXPECT_EQ(one.speedMin, std::vector<float>{50.0f});
    EXPECT_EQ(one.reactivityMin, std::vector<float>{31.5f});
    EXPECT_THROW(game::MakeAbilityScale(0), std::invalid_argument);
}

TEST(HangarAbilities, UpgradePricesGrowByTheirStartPrice) {
    // The price of the k-th upgrade is k times the first one, so the third costs 3 * 5000 = 15000
    // coins or 3 * 10 = 30 bucks.
    EXPECT_EQ(game::UpgradeCoinsPrices(), (std::array<int, 3>{5000, 10000, 15000}));
    EXPECT_EQ(game::UpgradeBucksPrices(), (std::array<int, 3>{10, 20, 30}));
    // The sum paid to reach a level, not the price of its last step: level 3 is 5000 + 10000 +
    // 15000 = 30000. Level 4 is beyond the three upgrades and counts as nothing paid.
    const std::pair<int, int> paid[] = {{0, 0}, {1, 5000}, {2, 15000}, {3, 30000}, {4, 0}};
    for (auto [level, coins] : paid)
        EXPECT_EQ(game::CoinsPaidForUpgrades(level), coins) << level;
}

TEST(Hangar, FirstLaunchWritesTheStartingHangarAndWallet) {
    MenuWorld w;
    w.Start();
    const engine::Store& s = w.store;
    EXPECT_EQ(s.GetString("Plane"), "SpowithF1Camel");
    // Held by value, because the content returned by the call is gone at the end of this
    // statement.
    const auto names = menu_test::ShippedContent().aircraft;
    for (size_t n = 0; n < names.size(); ++n) {
        const int i = static_cast<int>(n);
        SCOPED_TRACE(names[n].name);
        // Ownership is keyed by the aircraft's name, while speeds, levels and paint are keyed by
        // its index. Renaming or reordering the aircraft therefore affects the two groups of keys
        // differently.
        EXPECT_EQ(s.GetInt("PlaneBuyed(" + names[n].name + ")"), n == 0 ? 1 : 0);
        EXPECT_EQ(s.GetFloat("PlaneSpeedCur(" + std::to_string(i) + ")"), w.Hangar().SpeedMin(i));
        EXPECT_EQ(s.GetFloat("PlaneReactivityCur(" + std::to_string(i) + ")"),
                  w.Hangar().ReactivityMin(i));
        EXPECT_EQ(s.GetInt("PlaneSpeedLevel(" + std::to_string(i) + ")"), 0);
        EXPECT_EQ(s.GetInt("PlaneReactivityLevel(" + std::to_string(i) + ")"), 0);
        EXPECT_EQ(s.GetInt("TexturePlane(" + std::to_string(i) + ")"), 0);
        EXPECT_EQ(s.GetInt("TempTexturePlane(" + std::to_string(i) + ")"), 0);
        // Each aircraft owns its first paint scheme from the start, even one that has not been
        // bought yet.
        for (int m = 0; m < 4; ++m) {
            EXPECT_EQ(s.GetInt("TextureBuyed_Plane(" + std::to_string(i) + ")Texture(" +
                               std::to_string(m) + ")"),
                      m == 0 ? 1 : 0);
        }
        // The first two aircraft have no bonus count; the others begin with one.
        EXPECT_EQ(s.GetInt("NbBonus_Plane(" + std::to_string(i) + ")"), n > 1 ? 1 : 0);
        EXPECT_EQ(s.GetString("BonusType(" + std::to_string(i) + ")"), names[n].bonus);
    }
    // SpeedCur and ReactivityCur carry no index: they are the run's copy of the selected
    // aircraft's abilities, here the minimums of aircraft 0.
    EXPECT_EQ(s.GetFloat("SpeedCur"), 4.5f);
    EXPECT_EQ(s.GetFloat("ReactivityCur"), 6.0f);
    EXPECT_EQ(s.GetInt("Coins"), 250);
    EXPECT_EQ(s.GetInt("TotalCoins"), 250);
    EXPECT_EQ(s.GetInt("Bucks"), 0);
    EXPECT_EQ(s.GetInt("Level"), 1);
    EXPECT_EQ(s.GetFloat("Xp"), 0.0f);
    for (const char* key :
         {"MenuMusic", "GameMusic", "AllGameSounds", "DistanceLevel", "TimerLevel", "AlreadyPlay"})
        EXPECT_EQ(s.GetInt(key), 1) << key;
    EXPECT_EQ(w.Hangar().PlaneNum, 0);
    EXPECT_EQ(w.Hangar().PlaneNumVisu, 0);
    EXPECT_EQ(w.Hangar().ActivePlane(), &w.Get("MenuPlane_SpowithF1Camel"));
    // The model is the aircraft object's first child, named after the aircraft.
    EXPECT_EQ(w.Get("MenuPlane_SpowithF1Camel").Child(0)->Name(), "SpowithF1Camel");
}

TEST(Hangar, AlreadyPlayIsWrittenByTheHangarsFirstStartedStep) {
    MenuWorld w;
    FirstLaunchProbe* probe = nullptr;
    // Has to be set before Start, because the scene builder calls it while the first menu scene is
    // being made.
    w.extra = [&](engine::Scene& s) {
        probe = &s.CreateObject("Probe").AddComponent<FirstLaunchProbe>();
    };
    std::vector<std::string> writes;
    // Installed before Start so that the list holds the first launch's writes in order, beginning
    // with the earliest.
    w.store.SetWriteListener([&](const engine::StoreEntry& e) { writes.push_back(e.key); });
    w.Start();
    // Every created hook wrote its first-launch values before it; a started hook ordered
    // before the hangar still sees a first launch.
    ASSERT_FALSE(writes.empty());
    EXPECT_EQ(writes.back(), "AlreadyPlay");
    EXPECT_EQ(std::count(writes.begin(), writes.end(), "AlreadyPlay"), 1);
    // An unset key reads as 0, so the probe saw the store before the flag was written, while the
    // check below sees it after.
    EXPECT_EQ(probe->seenAtStart, 0);
    EXPECT_EQ(w.store.GetInt("AlreadyPlay"), 1);
}

TEST(Hangar, ASecondVisitRewritesOnlyThePreviewsAndTheSelectedAbilities) {
    MenuWorld w;
    w.Start();
    // A run later: a scheme in use whose preview was left behind, and an upgrade the
    // run's copy has not caught up with.
    w.store.SetInt("TexturePlane(3)", 2);
    w.store.SetInt("TempTexturePlane(3)", 1);
    // One raise above the first aircraft's 4.5, in keeping with the level 1 stored next. SpeedCur
    // still holds 4.5 until the next visit.
    w.store.SetFloat("PlaneSpeedCur(0)", 6.0f);
    w.store.SetInt("PlaneSpeedLevel(0)", 1);
    // Taken after the edits above and before the listener is set, so neither the snapshot nor the
    // written keys mistake the test's own changes for the visit's.
    auto before = Entries(w.store);
    std::set<std::string> written;
    w.store.SetWriteListener([&](const engine::StoreEntry& e) { written.insert(e.key); });
    w.Revisit();

    // The menu clears the rewards and rewrites a top speed of 0 as 0 on every visit.
    std::set<std::string> expected{"XpReward", "CoinsReward", "SpeedMax", "SpeedCur",
                                   "ReactivityCur"};
    for (int n = 0; n < 11; ++n)
        expected.insert("TempTexturePlane(" + std::to_string(n) + ")");
    // Comparing sets catches a missing write as well as an extra one. A write of an unchanged
    // value counts too, which is why all eleven previews are expected although only that of
    // aircraft 3 changes.
    EXPECT_EQ(written, expected);
    // The preview goes from 1 to the scheme in use, 2, and the run's speed from 4.5 to the
    // upgraded 6. Every other value must come through the visit unchanged.
    before["TempTexturePlane(3)"] = 2;
    before["SpeedCur"] = 6.0f;
    EXPECT_EQ(Entries(w.store), before);
}

TEST(Hangar, AfterDeletingEverythingTheNextVisitIsAFirstLaunch) {
    MenuWorld w;
    w.Start();
    // Moves the balance away from 250, so that the check below can tell a fresh wallet from one
    // that kept its coins.
    w.Wallet().AddCoins(5000);
    w.store.DeleteAll();
    w.Revisit();
    EXPECT_EQ(w.store.GetInt("Coins"), 250);
    EXPECT_EQ(w.store.GetString("Plane"), "SpowithF1Camel");
    EXPECT_EQ(w.store.GetInt("PlaneBuyed(SpowithF1Camel)"), 1);
    EXPECT_EQ(w.store.GetInt("AlreadyPlay"), 1);
}

TEST(Hangar, BrowsingWrapsAroundAndShowsOneAircraftAtATime) {
    MenuWorld w;
    w.Start();
    game::MenuPlane& h = w.Hangar();
    w.played.clear();
    h.Previous();
    EXPECT_EQ(h.PlaneNumVisu, 10);
    h.Next();
    EXPECT_EQ(h.PlaneNumVisu, 0);
    for (int n = 1; n <= 11; ++n) {
        h.Next();
        EXPECT_EQ(h.PlaneNumVisu, n % 11);
    }
    // One click for Previous, one for Next and eleven for the full turn. It is counted before View
    // below, which adds clicks of its own.
    EXPECT_EQ(w.Played("click"), 13);
    View(w, 4);
    int shown = 0;
    for (engine::Object* plane : w.Get("Hangar").Children())
        shown += plane->ActiveSelf() ? 1 : 0;
    // The count alone would pass with the wrong aircraft showing, so the next check ties the
    // active one to index 4.
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(h.ActivePlane(), &w.Get("MenuPlane_" + Name(4)));
    EXPECT_EQ(h.VisuPlaneCoinsPrice, w.content.aircraft[4].coins);
    EXPECT_EQ(h.PlaneLevelToUnlock, w.content.aircraft[4].level);
    EXPECT_FLOAT_EQ(h.PlaneSpeed, 40.5f);
    EXPECT_FALSE(h.ActivePlaneBuyed);
    EXPECT_EQ(h.PlaneNum, 0) << "browsing selects nothing";
}

TEST(Hangar, BuyingPaysFirstAndSelectsTheAircraftOrIsRefused) {
    struct Case {
        bool inCoins;
        int balance;
        bool bought;
    };
    // Aircraft 1 costs 5000 coins or 12 bucks here.
    const Case cases[] = {{true, 6000, true},
                          {true, 5000, true},
                          {true, 4999, false},
                          {false, 12, true},
                          {false, 11, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.balance) + (c.inCoins ? " coins" : " bucks"));
        MenuWorld w;
        // Prices must be replaced before Start, which builds the scene from this content.
        w.content.aircraft[1].coins = 5000;
        w.content.aircraft[1].bucks = 12;
        w.Start();
        w.store.SetInt(c.inCoins ? "Coins" : "Bucks", c.balance);
        // Loads the menu anew so that the wallet starts from the balance just stored.
        w.Revisit();
        View(w, 1);
        w.played.clear();
        w.Hangar().Buy(c.inCoins);
        const int price = c.inCoins ? 5000 : 12;
        const int left = c.inCoins ? w.Wallet().Coins() : w.Wallet().Bucks();
        EXPECT_EQ(left, c.bought ? c.balance - price : c.balance);
        EXPECT_EQ(w.store.GetInt("PlaneBuyed(FokkerDr1)"), c.bought ? 1 : 0);
        EXPECT_EQ(w.Hangar().ActivePlaneBuyed, c.bought);
        EXPECT_EQ(w.store.GetString("Plane"), c.bought ? "FokkerDr1" : "SpowithF1Camel");
        EXPECT_EQ(w.store.GetInt("PlaneNum"), c.bought ? 1 : 0);
        // A purchase also selects, so the run's speed becomes that of aircraft 1, 4.5 + 9 = 13.5.
        // After a refusal it stays at the first aircraft's 4.5.
        EXPECT_EQ(w.store.GetFloat("SpeedCur"), c.bought ? 13.5f : 4.5f);
        // The whole list is compared: one sound and no other, so a purchase must not add a
        // separate sound for the selection that comes with it.
        EXPECT_EQ(w.played, std::vector<std::string>{c.bought ? "buy" : "refused"});
        EXPECT_EQ(w.Hangar().PlaneNum, c.bought ? 1 : 0);
    }
}

TEST(Hangar, SelectingMakesTheAircraftInViewTheOneTheRunsFly) {
    MenuWorld w;
    w.Start();
    w.store.SetInt("PlaneBuyed(FokkerDr1)", 1);
    w.store.SetInt("PlaneSpeedLevel(1)", 2);
    // Two raises above the aircraft's own 13.5, matching the level 2 stored above. Select must
    // hand this upgraded value to the run, not the minimum.
    w.store.SetFloat("PlaneSpeedCur(1)", 16.5f);
    w.Revisit();
    View(w, 1);
    w.Hangar().Select();
    EXPECT_EQ(w.store.GetString("Plane"), "FokkerDr1");
    EXPECT_EQ(w.store.GetInt("PlaneNum"), 1);
    EXPECT_EQ(w.store.GetFloat("SpeedCur"), 16.5f);
    EXPECT_EQ(w.store.GetFloat("ReactivityCur"), 10.0f);
    EXPECT_EQ(w.Hangar().PlaneSpeedLevel, 2);
    // The next upgrade of a level-2 ability is the third: 15000 coins or 30 bucks.
    EXPECT_EQ(w.Hangar().PlaneSpeedCoinsPrice, 15000);
    EXPECT_EQ(w.Hangar().PlaneSpeedBucksPrice, 30);
    // The two abilities are priced by their own levels: reactivity is still at level 0, so its
    // next upgrade is the first, at 5000.
    EXPECT_EQ(w.Hangar().PlaneReactivityCoinsPrice, 5000);

    // Only browses, without selecting, so reverting has to bring the view back from 5 to the
    // selected aircraft 1.
    View(w, 5);
    w.Hangar().RevertSelection();
    EXPECT_EQ(w.Hangar().PlaneNumVisu, 1);
    EXPECT_EQ(w.Hangar().ActivePlane(), &w.Get("MenuPlane_FokkerDr1"));
    EXPECT_TRUE(w.Hangar().ActivePlaneBuyed);
    EXPECT_EQ(w.store.GetString("Plane"), "FokkerDr1");
}

TEST(Hangar, ATestFlightRecordsTheAircraftInViewAndPutsTheSelectionBack) {
    MenuWorld w;
    w.Start();
    w.store.SetInt("PlaneBuyed(FokkerDr1)", 1);
    w.Revisit();
    View(w, 1);
    w.Hangar().Select();
    View(w, 4);
    // Aircraft 4 was never bought, so a test flight doesn't depend on ownership. Its values go to
    // separate Try keys, which leaves the real selection in the store untouched.
    w.Hangar().TrySelect();
    EXPECT_EQ(w.store.GetInt("TryPlaneNum"), 4);
    EXPECT_EQ(w.store.GetString("TryPlane"), Name(4));
    EXPECT_EQ(w.store.GetFloat("TrySpeedCur"), 40.5f);
    // Aircraft 4 has its unraised reactivity, 6 + 4 * 4 = 22.
    EXPECT_EQ(w.store.GetFloat("TryReactivityCur"), 22.0f);
    EXPECT_EQ(w.Hangar().PlaneNumVisu, 1);
    EXPECT_EQ(w.store.GetInt("PlaneNum"), 1);
}

TEST(Hangar, AReactivityBelowTheAircraftsOwnIsRepairedAndItsUpgradesRefunded) {
    struct Case {
        int level;
        float stored;
        int refund;
        bool repaired;
    };
    // Aircraft 2's reactivity starts at 14.
    const Case cases[] = {{0, 3.0f, 0, true},
                          {1, 13.9f, 5000, true},
                          {2, 0.0f, 15000, true},
                          {3, 10.0f, 30000, true},
                          {2, 17.0f, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " at " + std::to_string(c.stored));
        MenuWorld w;
        w.Start();
        w.store.SetInt("PlaneReactivityLevel(2)", c.level);
        w.store.SetFloat("PlaneReactivityCur(2)", c.stored);
        // The check happens as the hangar is set up again, so the values stored above have no
        // effect until this visit.
        w.Revisit();
        EXPECT_EQ(w.Wallet().Coins(), 250 + c.refund);
        // The menu, created before the hangar, already shows the refund.
        EXPECT_EQ(w.TextOf("CoinsTxt"), std::to_string(250 + c.refund));
        EXPECT_EQ(w.store.GetFloat("PlaneReactivityCur(2)"), c.repaired ? 14.0f : c.stored);
        // Refunded upgrades are no longer counted as bought.
        EXPECT_EQ(w.store.GetInt("PlaneReactivityLevel(2)"), c.repaired ? 0 : c.level);
        EXPECT_EQ(w.Hangar().ReactivityCur(2), c.repaired ? 14.0f : c.stored);
    }
}

TEST(Hangar, AStoreNamingNoAircraftFliesTheFirstOne) {
    MenuWorld w;
    w.Start();
    w.store.SetString("Plane", "Concorde");
    w.Revisit();
    EXPECT_EQ(w.Hangar().PlaneNum, 0);
    // The unknown name is replaced in the store as well, so the hangar and the next run agree on
    // the aircraft.
    EXPECT_EQ(w.store.GetString("Plane"), "SpowithF1Camel");
    EXPECT_EQ(w.Logged("No aircraft named \"Concorde\" in the hangar: SpowithF1Camel selected"), 1);
}

TEST(Hangar, TheStandTurnsAtItsSpeedWhateverTheFrameRate) {
    for (float fps : {20.0f, 60.0f, 240.0f}) {
        SCOPED_TRACE(fps);
        MenuWorld w;
        w.Start();
        const float start = w.Get("Hangar").GetTransform().LocalEulerAngles().y;
        // As many frames as the rate, each 1 / rate long, make one second of turning at every
        // rate: 20 frames of 0.05 s or 240 of about 0.004 s.
        w.Frames(static_cast<int>(fps), 1.0f / fps);
        const float turned = w.Get("Hangar").GetTransform().LocalEulerAngles().y - start;
        // Start has already turned the stand for one frame, so only the difference is compared.
        // The tolerance is the turn of a single frame plus a little for rounding, and it tightens
        // as the rate goes up.
        EXPECT_NEAR(turned, w.content.turningSpeed.y, w.content.turningSpeed.y / fps + 1e-3f);
    }
}

TEST(Hangar, PaintSchemesInUseDressEachAircraftsOwnMaterial) {
    MenuWorld w;
    w.Start();
    w.store.SetInt("TexturePlane(5)", 3);
    w.Revisit();
    // Taken after Revisit, since that loads a new scene with its own hangar and materials.
    const auto& materials = w.Hangar().m_materials;
    EXPECT_EQ(materials[5]->mainTexture->path, "Textures/5/3");
    EXPECT_EQ(materials[4]->mainTexture->path, "Textures/4/0");
    // If two aircraft shared a material, painting one would repaint the other.
    EXPECT_NE(materials[4], materials[5]);
}

TEST(Hangar, TheHangarsControlsCallItsOperations) {
    MenuWorld w;
    w.Start();
    // Waits for the panels to finish sliding, as Tap aims at the element's current place and
    // returns false while that is off screen.
    w.GoTo(State::HangarMenu);
    ASSERT_TRUE(w.Tap("NextPlane"));
    EXPECT_EQ(w.Hangar().PlaneNumVisu, 1);
    ASSERT_TRUE(w.Tap("PreviousPlane"));
    ASSERT_TRUE(w.Tap("PreviousPlane"));
    // From aircraft 1, the first tap returns to 0 and the second wraps to 10, which leaves the
    // view away from the selection for the Back check below.
    EXPECT_EQ(w.Hangar().PlaneNumVisu, 10);
    ASSERT_TRUE(w.Tap("HangarBack"));
    EXPECT_EQ(w.Menu().CurrentState(), State::MainMenu);
    EXPECT_EQ(w.Hangar().PlaneNumVisu, 0) << "the view returns to the selected aircraft";
}
