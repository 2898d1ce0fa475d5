/*
 * Checks what the menu's choices for a run leave in the store, and what happens when the run is
 * launched or extra maps are bought. Some tests call the menu directly and compare the resulting
 * writes; others tap through the screens and read the stored values afterwards. Values the menu
 * should find on arrival are stored first and followed by Revisit, which opens the menu again. The
 * store is thus both the input of a test and the place where its result is read.
 */
#include <gtest/gtest.h>

#include <map>

#include "MenuWorld.h"
#include "game/menu/InterfaceMainMenu.h"
#include "game/results/EndGame.h"
#include "game/state/Modes.h"

using menu_test::MenuWorld;
using menu_test::State;
using Writes = std::map<std::string, engine::StoreValue>;

namespace {

// What one call writes to the store.
Writes WritesOf(MenuWorld& w, const std::function<void()>& call) {
    // Keyed by name, so a key written twice shows its last value and the order of writes is not
    // recorded.
    Writes writes;
    w.store.SetWriteListener([&](const engine::StoreEntry& e) { writes[e.key] = e.value; });
    call();
    // The listener refers to the local map, so it has to be removed before this function returns;
    // a later write would otherwise reach a map that is gone.
    w.store.SetWriteListener({});
    return writes;
}

}  // namespace

// A mode with levels is chosen on a level screen of its own and offered, with its badge, on
// the end-of-run panel; both are named fields, reached through one row each.
TEST(RunSetup, EveryModeWithLevelsHasItsLevelScreenAndItsEndOfRunControl) {
    for (const game::Mode& mode : game::kModes) {
        SCOPED_TRACE(std::string(mode.scene));
        // An empty level key marks a mode without levels, which must then have neither a level
        // screen nor an end-of-run control.
        const bool levels = !mode.levelKey.empty();
        EXPECT_EQ(game::InterfaceMainMenu::LevelScreenOf(mode.id) != nullptr, levels);
        EXPECT_EQ(game::EndGame::LevelModeControlOf(mode.id) != nullptr,
                  levels && !mode.label.empty());
    }
    // Catches an extra row in just one of the two lists, which the loop over the modes can't see.
    EXPECT_EQ(game::InterfaceMainMenu::LevelScreens().size(),
              game::EndGame::LevelModeControls().size());
}

TEST(RunSetup, ALevelChoiceWritesTheSceneTheModeAndTheLevelsObjectiveAndRewards) {
    struct Case {
        const char* scene;
        int distanceLevel, timerLevel;
        Writes expected;
    };
    // Rewards grow with the level: timer level 10 gives 10 times 105 XP and 10 times 900 coins,
    // while its time goes from 30 only to 84. The unlimited race has no objective or reward, so
    // those keys must not be written at all.
    const Case cases[] = {
        {"Race_Distance",
         1,
         1,
         {{"LoadLevel", std::string("Race_Distance")},
          {"GameMode", 1},
          {"SetChrono", 60},
          {"DistanceToDo", 2300},
          {"XpReward", 105},
          {"CoinsReward", 900}}},
        {"Race_Timer",
         1,
         1,
         {{"LoadLevel", std::string("Race_Timer")},
          {"GameMode", 2},
          {"SetChrono", 30},
          {"XpReward", 105},
          {"CoinsReward", 900}}},
        {"Race_Timer",
         1,
         10,
         {{"LoadLevel", std::string("Race_Timer")},
          {"GameMode", 2},
          {"SetChrono", 84},
          {"XpReward", 1050},
          {"CoinsReward", 9000}}},
        {"Race_Unlimited", 4, 4, {{"LoadLevel", std::string("Race_Unlimited")}, {"GameMode", 0}}},
        {"Race_TestAircraft",
         4,
         4,
         {{"LoadLevel", std::string("Race_TestAircraft")},
          {"GameMode", 3},
          {"Daytime", -1},
          {"EnvironmentStyle", -1},
          {"Difficulty", std::string("Normal")}}},
        {"Race_Moon", 4, 4, {{"LoadLevel", std::string("Race_Moon")}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " at levels " + std::to_string(c.distanceLevel) + "/" +
                     std::to_string(c.timerLevel));
        MenuWorld w;
        w.Start();
        w.store.SetInt("DistanceLevel", c.distanceLevel);
        w.store.SetInt("TimerLevel", c.timerLevel);
        // The new visit happens outside WritesOf, so what it writes is not counted as part of the
        // choice.
        w.Revisit();
        EXPECT_EQ(WritesOf(w, [&] { w.Menu().ChooseLevel(c.scene); }), c.expected);
        // The unknown scene is the only row with a single expected write: its name is still
        // stored, but a log entry is made and no mode is set.
        EXPECT_EQ(w.Logged("Wrong level name"), c.expected.size() == 1 ? 1 : 0);
    }
}

TEST(RunSetup, TappingThroughTheChainWritesEveryChoiceAndLaunchesTheRun) {
    MenuWorld w;
    w.Start();
    w.Revisit();  // past the starter tutorial, which blocks the main menu's buttons
    for (const char* control : {"PlayButton", "PlayDistance", "PlayGameDistancePlay",
                                "DifficultyHard", "Map1", "DaytimeDusk"}) {
        ASSERT_TRUE(w.Tap(control)) << control;
        // Controls react only once the panels have arrived, so the next tap has to wait for the
        // slide to end.
        w.Settle();
    }
    EXPECT_EQ(w.Menu().CurrentState(), State::Controls);
    EXPECT_EQ(w.store.GetString("LoadLevel"), "Race_Distance");
    EXPECT_EQ(w.store.GetInt("GameMode"), 1);
    EXPECT_EQ(w.store.GetString("Difficulty"), "Hard");
    EXPECT_EQ(w.store.GetInt("EnvironmentStyle"), 1);
    EXPECT_EQ(w.store.GetInt("Daytime"), 2);
    ASSERT_TRUE(w.Tap("ControlsJoystick"));
    EXPECT_EQ(w.store.GetInt("ControllerMode"), 1);
    // The scene changes while a frame runs, not inside the tap.
    w.Frame();
    EXPECT_EQ(w.Scene().Name(), "LoadingScreen");
}

TEST(RunSetup, RandomMapAndTimeOfDayAreChoicesToo) {
    MenuWorld w;
    w.Start();
    w.GoTo(State::PlayGame);
    w.GoTo(State::SelectDifficulty);
    w.GoTo(State::SelectEnvironment);
    ASSERT_TRUE(w.Tap("MapRandom"));
    w.Settle();
    ASSERT_TRUE(w.Tap("DaytimeRandom"));
    // Random is stored as -1, outside the numbers of the real choices, the same value a test
    // flight writes for both keys.
    EXPECT_EQ(w.store.GetInt("EnvironmentStyle"), -1);
    EXPECT_EQ(w.store.GetInt("Daytime"), -1);
}

TEST(RunSetup, LaunchingARunReleasesTheBanner) {
    MenuWorld w(false, true);
    w.Start();
    // The test service's placements are ready a second after it starts.
    w.Frames(120);
    ASSERT_TRUE(w.ads->IsBannerShown());
    w.Menu().ChooseControls(0);
    EXPECT_FALSE(w.ads->IsBannerShown());
    // The change of scene is still pending here, so the banner was hidden by the call itself and
    // not by the old scene going away.
    EXPECT_TRUE(w.engine->SceneChangePending());
}

TEST(RunSetup, TheExtraMapsAreOutOfReachUntilBought) {
    // One below the price and exactly the price: 99 is refused and stays 99, 100 is accepted and
    // leaves 0.
    for (int bucks : {99, 100}) {
        SCOPED_TRACE(bucks);
        MenuWorld w;
        w.Start();
        w.store.SetInt("Bucks", bucks);
        w.Revisit();
        w.GoTo(State::PlayGame);
        w.GoTo(State::SelectDifficulty);
        w.GoTo(State::SelectEnvironment);
        // A tap on an extra map lands on the purchase control that covers it.
        w.played.clear();
        ASSERT_TRUE(w.Tap("Map3"));
        const bool bought = bucks >= 100;
        EXPECT_EQ(w.Wallet().Bucks(), bought ? 0 : bucks);
        EXPECT_EQ(w.store.GetInt("AllMapsUnlock"), bought ? 1 : 0);
        EXPECT_EQ(w.played, std::vector<std::string>{bought ? "buy" : "refused"});
        // The tap that buys the maps does not also choose one; that takes a second tap, once the
        // covering control is gone.
        EXPECT_EQ(w.store.GetInt("EnvironmentStyle"), 0);
        EXPECT_EQ(w.Menu().m_buyExtraMapsBtn.Get() == nullptr, bought);
        ASSERT_TRUE(w.Tap("Map3"));
        EXPECT_EQ(w.store.GetInt("EnvironmentStyle"), bought ? 3 : 0);
    }
}

TEST(RunSetup, BoughtMapsStayUnlockedAtTheNextVisit) {
    MenuWorld w;
    w.Start();
    // The stored flag alone, with no purchase in this world, must be enough to remove the control.
    w.store.SetInt("AllMapsUnlock", 1);
    w.Revisit();
    w.Frame();
    EXPECT_EQ(w.Menu().m_buyExtraMapsBtn.Get(), nullptr);
    w.GoTo(State::PlayGame);
    w.GoTo(State::SelectDifficulty);
    w.GoTo(State::SelectEnvironment);
    ASSERT_TRUE(w.Tap("Map4"));
    EXPECT_EQ(w.store.GetInt("EnvironmentStyle"), 4);
}

TEST(RunSetup, ARefusedPurchaseIsHeardOnlyWithSoundEffectsOn) {
    for (int effects : {1, 0}) {
        MenuWorld w;
        w.Start();
        // Changed after Start with no new visit, so the setting has to take effect while the menu
        // is running.
        w.store.SetInt("AllGameSounds", effects);
        w.played.clear();
        w.Menu().BuyFalse();
        EXPECT_EQ(w.Played("refused"), effects);
    }
}
