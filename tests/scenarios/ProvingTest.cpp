/*
 * Runs the Proving scene and checks its wallet, experience and labels through the store, event log
 * and dump. One test covers the values a first launch writes, one the sums after earning and
 * spending, and one a script that names an unknown element. Each uses a fresh Game, so none
 * depends on another.
 */
#include <gtest/gtest.h>

#include "Game.h"

namespace {

TEST(Proving, FirstLaunchWritesTheWalletAndPilotLevel) {
    Game game;
    Game::Result r =
        game.Run({"--headless", "--scene", "Proving", "--frames", "3", "--events", game.Events()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    nlohmann::json dump = game.SaveDump();
    EXPECT_EQ(dump["Coins"]["value"], 250);
    EXPECT_EQ(dump["TotalCoins"]["value"], 250);
    EXPECT_EQ(dump["Bucks"]["value"], 0);
    EXPECT_EQ(dump["Level"]["value"], 1);
    EXPECT_EQ(dump["Xp"]["type"], "float");
    std::vector<std::string> keys;
    for (auto& e : game.EventsOf("store"))
        keys.push_back(e["key"]);
    // Compares the whole list, so an extra, repeated or reordered store write fails too.
    EXPECT_EQ(keys, (std::vector<std::string>{"Bucks", "Coins", "TotalCoins", "Level", "Xp"}));
    EXPECT_EQ(game.EventsOf("scene").at(0)["name"], "Proving");
}

TEST(Proving, TappingTheButtonsCreditsAndSpendsThroughTheStore) {
    Game game;
    ASSERT_EQ(game.Run({"save", "set", "AllGameSounds", "int", "1"}).exitCode, 0);
    std::string script = game.Script(
        "0.5 tap-ui Proving.Earn()\n"
        "1.0 tap-ui Spend\n"
        "1.5 tap-ui Proving.Earn()\n");
    Game::Result r = game.Run({"--headless", "--scene", "Proving", "--input", script, "--dump",
                               game.Dump(), "--events", game.Events()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    nlohmann::json save = game.SaveDump();
    // Two earnings of 120 and one spending of 100 leave 390; TotalCoins counts earnings only and
    // reaches 490.
    EXPECT_EQ(save["Coins"]["value"], 250 + 120 - 100 + 120);
    EXPECT_EQ(save["TotalCoins"]["value"], 250 + 240);
    // 800 XP from level 1: 300 to level 2, then 500 of 600.
    EXPECT_EQ(save["Level"]["value"], 2);
    EXPECT_EQ(save["Xp"]["value"], 500.0);
    auto sounds = game.EventsOf("sound");
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0]["clip"], "buy");

    nlohmann::json dump = game.ReadDump();
    EXPECT_EQ(dump["scene"], "Proving");
    std::map<std::string, std::string> texts;
    // Elements without text are skipped. A path missing from the map reads as an empty string
    // below, so the comparison fails instead of throwing.
    for (auto& e : dump["elements"]) {
        if (e.contains("text")) texts[e["path"]] = e["text"];
    }
    EXPECT_EQ(texts["Canvas/UI/LevelTxt"], "Level 2");
    EXPECT_EQ(texts["Canvas/UI/XpTxt"], "500/600");
    EXPECT_EQ(texts["Canvas/UI/XpInfo"], "+400xp!");
    EXPECT_EQ(texts["Canvas/UI/LevelInfo"], "Level up!");
}

TEST(Proving, AMissingElementInTheScriptFailsTheRunButKeepsTheDump) {
    Game game;
    std::string script = game.Script("0.2 tap-ui NoSuchButton\n");
    Game::Result r =
        game.Run({"--headless", "--scene", "Proving", "--input", script, "--dump", game.Dump()});
    EXPECT_EQ(r.exitCode, 3);
    // The message counts script lines from 1, and the dump is still expected after the failure.
    EXPECT_NE(r.output.find("line 1: no active interface element \"NoSuchButton\""),
              std::string::npos)
        << r.output;
    EXPECT_EQ(game.ReadDump()["scene"], "Proving");
}

}  // namespace
