#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Game.h"

namespace {

// From the main menu through an Unlimited run's set-up to the Controls screen, by 5.5 s.
constexpr const char* kToTheControls =
    "0.5 tap-ui InterfaceMainMenu.NextMenu(PlayGame)\n"
    "1.5 tap-ui InterfaceMainMenu.ChooseLevel(Race_Unlimited); "
    "InterfaceMainMenu.NextMenu(SelectDifficulty)\n"
    "2.5 tap-ui InterfaceMainMenu.SetGameDifficulty(Normal); "
    "InterfaceMainMenu.NextMenu(SelectEnvironment)\n"
    "3.5 tap-ui InterfaceMainMenu.ChooseMap(1); InterfaceMainMenu.NextMenu(SelectDaytime)\n"
    "4.5 tap-ui InterfaceMainMenu.ChooseDaytime(2); InterfaceMainMenu.NextMenu(Controls)\n";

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
    std::string script = game.Script(std::string(kToTheControls) +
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

namespace {

// The Controls screen says what touch steering is: holding a side of the screen slides the
// aircraft that way.
TEST(Flow, TheControlsScreenSaysHowTouchSteers) {
    Game game;
    ASSERT_EQ(game.Run({"--headless", "--scene", "Menu", "--frames", "5"}).exitCode, 0);
    std::string script = game.Script(kToTheControls);
    Game::Result r = game.Run({"--headless", "--scene", "Menu", "--input", script, "--seconds",
                               "5.5", "--dump", game.Dump()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::string caption;
    const nlohmann::json dump = game.ReadDump();
    for (const nlohmann::json& e : dump["elements"]) {
        if (e["path"].get<std::string>().ends_with("ControlsTouchCaption")) caption = e["text"];
    }
    EXPECT_EQ(caption, "Hold the left or right side of the screen");

    for (const auto& [x, side] : {std::pair{100, -1.0}, std::pair{980, 1.0}}) {
        SCOPED_TRACE(testing::Message() << "finger held at x " << x);
        Game run;
        ASSERT_EQ(run.Run({"save", "set", "AlreadyPlay", "int", "1"}).exitCode, 0);
        ASSERT_EQ(run.Run({"save", "set", "Plane", "string", "SpowithF1Camel"}).exitCode, 0);
        ASSERT_EQ(run.Run({"save", "set", "ReactivityCur", "float", "6"}).exitCode, 0);
        ASSERT_EQ(run.Run({"save", "set", "ControllerMode", "int", "0"}).exitCode, 0);
        const std::string held = run.Script("0.2 down " + std::to_string(x) + " 900\n0.25 move " +
                                            std::to_string(x) + " 900\n0.7 up\n");
        r = run.Run({"--headless", "--scene", "Race_Unlimited", "--input", held, "--seconds", "0.8",
                     "--dump", run.Dump()});
        ASSERT_EQ(r.exitCode, 0) << r.output;
        const double cameraX = run.ReadDump()["camera"]["position"][0];
        EXPECT_GT(cameraX * side, 0.5) << cameraX;
    }
}

}  // namespace

namespace {

// The screen shown at the end of a run of the menu: the one whose title stands on screen.
std::string ShownScreen(const nlohmann::json& dump) {
    std::string shown;
    for (const nlohmann::json& e : dump["elements"]) {
        const std::string path = e["path"];
        const double x = e["rect"]["x"];
        if (path.ends_with("Title") && std::count(path.begin(), path.end(), '/') == 2 && x >= 0 &&
            x < 1080) {
            shown = path.substr(3, path.find('/', 3) - 3);
        }
    }
    return shown;
}

// The back key does what the shown screen's Back control does, on the screens whose Back
// control goes elsewhere than its parent screen too; on the main menu it does nothing.
TEST(Flow, TheBackKeyDoesWhatTheShownBackControlDoes) {
    struct Case {
        const char* taps;  // a second apart from 1 s on, then the key
        const char* shown;
    };
    const Case cases[] = {
        {"HangarButton", "MainMenu"},
        {"HangarButton HangarPaint", "HangarMenu"},
        {"ScoresButton", "MainMenu"},
        {"HangarButton HangarUpgrade", "HangarMenu"},
        {"PlayButton PlayDistance", "PlayGame"},
        {"", "MainMenu"},
    };
    Game game;
    ASSERT_EQ(game.Run({"--headless", "--scene", "Menu", "--frames", "5"}).exitCode, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("after \"") + c.taps + "\"");
        std::string script;
        double t = 1.0;
        std::istringstream taps(c.taps);
        for (std::string tap; taps >> tap; t += 1.0)
            script += std::to_string(t) + " tap-ui " + tap + "\n";
        script += std::to_string(t) + " key Escape\n";
        Game::Result r =
            game.Run({"--headless", "--scene", "Menu", "--input", game.Script(script), "--seconds",
                      std::to_string(t + 1.0), "--dump", game.Dump(), "--events", game.Events()});
        ASSERT_EQ(r.exitCode, 0) << r.output;
        EXPECT_EQ(ShownScreen(game.ReadDump()), c.shown);
        for (const nlohmann::json& line : game.EventsOf("log"))
            EXPECT_NE(line["text"], "Back button Error!");
    }
}

}  // namespace

namespace {

// When the menu's music tracks start, in unscaled seconds.
std::vector<double> MusicStarts(const Game& game) {
    std::vector<double> starts;
    for (const nlohmann::json& s : game.EventsOf("sound")) {
        if (s["source"] == "Music") starts.push_back(s["time"]);
    }
    return starts;
}

// A menu sent to the background stops its music and its animation, and goes on with both
// where they were once it comes back; it shows no pause overlay (that is a run's).
TEST(Flow, AMenuInTheBackgroundHoldsItsMusicAndAnimation) {
    Game game;
    ASSERT_EQ(game.Run({"--headless", "--scene", "Menu", "--frames", "5"}).exitCode, 0);
    ASSERT_EQ(game.Run({"save", "set", "AlreadyPlay", "int", "1"}).exitCode, 0);
    const std::filesystem::path start = game.Folder() / "start.db";
    std::filesystem::copy_file(game.Store(), start);
    auto menu = [&](const std::string& seconds, const std::string& script) {
        std::filesystem::copy_file(start, game.Store(),
                                   std::filesystem::copy_options::overwrite_existing);
        Game::Result r =
            game.Run({"--headless", "--scene", "Menu", "--seconds", seconds, "--input",
                      game.Script(script), "--events", game.Events(), "--dump", game.Dump()});
        EXPECT_EQ(r.exitCode, 0) << r.output;
        return game.ReadDump();
    };

    menu("150", "0 key Up\n");
    const std::vector<double> played = MusicStarts(game);
    ASSERT_GE(played.size(), 2u);
    const double track = played[1] - played[0];
    // Away for longer than a track: the next one comes that much later, none while away.
    menu(std::to_string(2.0 * track + 30.0),
         "1.0 focus-lost\n" + std::to_string(1.0 + track + 20.0) + " focus-gained\n");
    const std::vector<double> held = MusicStarts(game);
    ASSERT_GE(held.size(), 2u);
    EXPECT_EQ(held[0], played[0]);
    // The music player looks for the track's end once a second.
    EXPECT_NEAR(held[1] - held[0], track + track + 20.0, 1.1);

    // The camera on its way to the next screen stops where it is and then goes on.
    const std::string away =
        "1.0 tap-ui InterfaceMainMenu.NextMenu(PlayGame)\n1.1 focus-lost\n5.0 focus-gained\n";
    const nlohmann::json early = menu("2.0", away)["camera"]["position"];
    const nlohmann::json late = menu("4.5", away)["camera"]["position"];
    EXPECT_EQ(early, late);
    const nlohmann::json back = menu("8.0", away);
    EXPECT_NE(back["camera"]["position"], late);
    for (const nlohmann::json& e : back["elements"])
        EXPECT_NE(e.value("text", ""), "Paused");
}

}  // namespace
