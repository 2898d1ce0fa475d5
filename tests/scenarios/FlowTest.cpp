#include <gtest/gtest.h>

#include "Game.h"

namespace {

std::vector<std::string> ScenesLoaded(const Game& game) {
    std::vector<std::string> names;
    for (auto& e : game.EventsOf("scene"))
        names.push_back(e["name"]);
    return names;
}

TEST(Flow, TheGameStartsThroughItsLoadingScenesIntoTheMenu) {
    Game game;
    Game::Result r = game.Run({"--headless", "--seconds", "2", "--events", game.Events()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(ScenesLoaded(game),
              (std::vector<std::string>{"Start", "StartLoadingScreen", "Menu"}));
    // The menu's first visit wrote the first-launch state.
    nlohmann::json save = game.SaveDump();
    EXPECT_EQ(save["Plane"]["value"], "SpowithF1Camel");
    EXPECT_EQ(save["Coins"]["value"], 250);
    EXPECT_EQ(save["AlreadyPlay"]["value"], 1);
}

TEST(Flow, AChosenRunIsFlownAfterTheLoadingScreen) {
    Game game;
    // A first visit to the menu, then a returning player choosing an Unlimited run.
    ASSERT_EQ(game.Run({"--headless", "--scene", "Menu", "--frames", "5"}).exitCode, 0);
    std::string script = game.Script(
        "0.5 tap-ui InterfaceMainMenu.NextMenu(PlayGame)\n"
        "1.5 tap-ui InterfaceMainMenu.ChooseLevel(Race_Unlimited); "
        "InterfaceMainMenu.NextMenu(SelectDifficulty)\n"
        "2.5 tap-ui InterfaceMainMenu.SetGameDifficulty(Normal); "
        "InterfaceMainMenu.NextMenu(SelectEnvironment)\n"
        "3.5 tap-ui InterfaceMainMenu.ChooseMap(1); InterfaceMainMenu.NextMenu(SelectDaytime)\n"
        "4.5 tap-ui InterfaceMainMenu.ChooseDaytime(2); InterfaceMainMenu.NextMenu(Controls)\n"
        "5.5 tap-ui InterfaceMainMenu.ChooseControls(1)\n");
    Game::Result r =
        game.Run({"--headless", "--scene", "Menu", "--input", script, "--seconds", "40",
                  "--autopilot", "--events", game.Events(), "--dump", game.Dump()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(ScenesLoaded(game),
              (std::vector<std::string>{"Menu", "LoadingScreen", "Race_Unlimited"}));
    nlohmann::json save = game.SaveDump();
    EXPECT_EQ(save["GameMode"]["value"], 0);
    EXPECT_EQ(save["LoadLevel"]["value"], "Race_Unlimited");
    EXPECT_EQ(save["Difficulty"]["value"], "Normal");
    EXPECT_EQ(save["EnvironmentStyle"]["value"], 1);
    EXPECT_EQ(save["Daytime"]["value"], 2);
    EXPECT_EQ(save["ControllerMode"]["value"], 1);
    EXPECT_EQ(save["InterstitialAdsScript"]["value"], 1);
    nlohmann::json dump = game.ReadDump();
    EXPECT_EQ(dump["scene"], "Race_Unlimited");
    EXPECT_FALSE(dump["run"]["dead"].get<bool>()) << dump["run"].dump();
}

}  // namespace
