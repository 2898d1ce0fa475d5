// The real game, headless: a tour of every menu screen that buys an aircraft, chooses a run
// and launches it.
#include <gtest/gtest.h>

#include <set>

#include "tests/scenarios/Game.h"

namespace {

// Taps a second apart, so every slide has ended; the reward video plays for five seconds.
constexpr const char* kTour = R"(# every screen of the menu, a purchase, then a run
1.0 tap-ui ScoresButton
2.0 tap-ui ScoresBack
3.0 tap-ui ShopButton
4.0 tap-ui ShopRewardButton
5.0 tap-ui WatchVideoButton
12.0 tap-ui RewardBack
13.0 key Escape
14.0 tap-ui SoundButton
15.0 tap-ui MenuMusicButton
15.5 tap-ui MenuMusicButton
16.0 tap-ui NextTrackButton
17.0 tap-ui RadioBack
18.0 tap-ui HangarButton
19.0 tap-ui MenuPlane.Next()
20.0 tap-ui MenuPlane.Buy(true)
21.0 tap-ui HangarUpgrade
22.0 tap-ui UpgradesBack
23.0 tap-ui HangarPaint
24.0 tap-ui PaintBack
25.0 tap-ui HangarBack
26.0 tap-ui PlayButton
27.0 tap-ui PlayTimer
28.0 tap-ui PlayGameChronoBack
29.0 tap-ui PlayDistance
30.0 key Escape
31.0 tap-ui PlayUnlimited
32.0 tap-ui DifficultyNormal
33.0 tap-ui Map0
34.0 tap-ui DaytimeDay
35.0 tap-ui ControlsBack
36.0 tap-ui DaytimeDay
37.0 tap-ui ControlsTouch
)";
// The frame of the last tap, at 60 frames a second.
constexpr int kLaunchFrame = 37 * 60 + 1;

// A pilot at level 2 with 3000 coins, after a first visit.
void ReturningPilot(const Game& game) {
    ASSERT_EQ(game.Run({"--headless", "--scene", "Menu", "--frames", "2"}).exitCode, 0);
    ASSERT_EQ(game.Run({"save", "set", "Coins", "int", "3000"}).exitCode, 0);
    ASSERT_EQ(game.Run({"save", "set", "Level", "int", "2"}).exitCode, 0);
}

}  // namespace

TEST(MenuTour, EveryScreenShowsItsTextsUpToTheLaunch) {
    Game game;
    ReturningPilot(game);
    auto run = game.Run({"--headless", "--scene", "Menu", "--input", game.Script(kTour), "--frames",
                         std::to_string(kLaunchFrame), "--dump", game.Dump()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json dump = game.ReadDump();
    ASSERT_EQ(dump["scene"], "Menu");
    std::set<std::string> texts;
    for (const auto& e : dump["elements"]) {
        if (e.contains("text")) texts.insert(e["text"].get<std::string>());
    }
    for (const char* title :
         {"AERODASH", "Hangar", "Paint", "Upgrades", "Records", "Play", "Distance", "Timer", "Shop",
          "Reward video", "Sound", "Steering", "Difficulty", "Map", "Time of day"}) {
        EXPECT_TRUE(texts.count(title)) << title;
    }
    // 3000 coins and a video's 100, less the Fokker's 1500; the video's buck.
    EXPECT_TRUE(texts.count("1600"));
    EXPECT_TRUE(texts.count("Fokker Dr.I"));
    EXPECT_TRUE(texts.count("Survive during\n30 seconds!\n(40 seconds in Hard mode)"));
    EXPECT_TRUE(texts.count("Menu Music\nON"));
    EXPECT_TRUE(texts.count("Level 2"));

    const nlohmann::json save = game.SaveDump();
    EXPECT_EQ(save["PlaneBuyed(FokkerDr1)"]["value"], 1);
    EXPECT_EQ(save["Plane"]["value"], "FokkerDr1");
    EXPECT_EQ(save["Bucks"]["value"], 1);
    EXPECT_EQ(save["LoadLevel"]["value"], "Race_Unlimited");
    EXPECT_EQ(save["GameMode"]["value"], 0);
    EXPECT_EQ(save["ControllerMode"]["value"], 0);
}

TEST(MenuTour, TheSteeringChoiceLoadsTheLoadingScreenNext) {
    Game game;
    ReturningPilot(game);
    auto run = game.Run({"--headless", "--scene", "Menu", "--input", game.Script(kTour), "--frames",
                         std::to_string(kLaunchFrame + 1), "--events", game.Events()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::vector<std::string> scenes;
    for (const auto& e : game.EventsOf("scene"))
        scenes.push_back(e["name"]);
    EXPECT_EQ(scenes, (std::vector<std::string>{"Menu", "LoadingScreen"}));
}
