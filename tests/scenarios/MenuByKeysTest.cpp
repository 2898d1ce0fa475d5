// The whole menu, a purchase and a run played with a keyboard alone and with a game
// controller alone: the focus moves by arrows (or d-pad and stick), Enter (or A) presses,
// Escape (or B) goes back.
#include <gtest/gtest.h>

#include <sstream>

#include "Game.h"

namespace {

enum class Device { Keyboard, Controller };

// What a player presses, as a keyboard key; PressLine says it on either device.
struct Press {
    const char* key;
    double after = 0.5;  // seconds since the previous press
};

// The input-script line of a press: on a controller, A and B for Enter and Escape, the
// stick for up and down and the d-pad for left and right, so both are used.
std::string PressLine(double time, const std::string& key, Device device) {
    std::ostringstream line;
    line << time << ' ';
    if (device == Device::Keyboard) {
        line << "key " << key;
    } else if (key == "Return") {
        line << "button a";
    } else if (key == "Escape") {
        line << "button b";
    } else if (key == "Up" || key == "Down") {
        line << "stick " << (key == "Up" ? "up" : "down");
    } else {
        line << "button dp" << (key == "Left" ? "left" : "right");
    }
    return line.str() + "\n";
}

std::string Script(const std::vector<Press>& presses, Device device, double start) {
    std::string script;
    double time = start;
    for (const Press& p : presses) {
        time += p.after;
        script += PressLine(time, p.key, device);
    }
    return script;
}

// The screens the focus went through, in order, each once however long it stayed: the
// second part of the focused control's path ("UI/HangarMenu/NextPlane" is on HangarMenu,
// "Canvas/UI/EndGame/..." on the end-of-run panel).
std::vector<std::string> ScreensFocused(const Game& game) {
    std::vector<std::string> screens;
    for (const nlohmann::json& e : game.EventsOf("focus")) {
        std::string path = e["path"];
        if (path.rfind("Canvas/", 0) == 0) path = path.substr(7);
        std::string screen = path.substr(path.find('/') + 1);
        screen = screen.substr(0, screen.find('/'));
        if (screens.empty() || screens.back() != screen) screens.push_back(screen);
    }
    return screens;
}

std::vector<std::string> ScenesLoaded(const Game& game) {
    std::vector<std::string> scenes;
    for (const nlohmann::json& e : game.EventsOf("scene"))
        scenes.push_back(e["name"]);
    return scenes;
}

class MenuByKeys : public testing::TestWithParam<Device> {};

TEST_P(MenuByKeys, FromTheTutorialThroughEveryScreenToARunAndBackToTheMenu) {
    Game game;
    std::vector<Press> presses(10, Press{"Return"});  // the first launch's tutorial pages
    for (Press p : std::vector<Press>{
             {"Down"},         {"Left"},        {"Return"},  // Hangar
             {"Down"},         {"Return"},                   // its upgrades
             {"Escape"},                                     // back to the hangar
             {"Down"},         {"Right"},       {"Return"},  // its paint schemes
             {"Down"},         {"Return"},                   // their back control
             {"Down"},         {"Down"},        {"Return"},  // the hangar's back control
             {"Down"},         {"Return"},      {"Return"},  // Records and out
             {"Down"},         {"Right"},       {"Return"},  // Shop
             {"Return"},       {"Escape"},      {"Escape"},  // its video offer, back twice
             {"Down"},         {"Right"},       {"Right"},
             {"Return"},  // sound switches
             {"Escape"},  // back
             {"Return"},       {"Down"},        {"Return"},
             {"Escape"},  // Play, Distance, back
             {"Down"},         {"Down"},        {"Return"},
             {"Escape"},  // Timer, back
             {"Return"},       {"Return"},      {"Return"},
             {"Return"},                         // Unlimited, Normal, map, time
             {"Return"},                         // touch steering: the run
             {"Return", 10.0}, {"Return", 1.0},  // the end-of-run pages
             {"Down"},         {"Down"},        {"Down"},
             {"Return"}}) {  // the panel's Menu control
        presses.push_back(p);
    }
    const std::string script = Script(presses, GetParam(), 2.5);
    Game::Result r = game.Run({"--headless", "--seed", "1", "--seconds", "60", "--input",
                               game.Script(script), "--events", game.Events()});
    ASSERT_EQ(r.exitCode, 0) << r.output;

    EXPECT_EQ(ScreensFocused(game),
              (std::vector<std::string>{"MainMenu",         "HangarMenu",
                                        "CustomAircraft",   "HangarMenu",
                                        "CustomPainter",    "HangarMenu",
                                        "MainMenu",         "Scores",
                                        "MainMenu",         "Shop",
                                        "ShopRewardVideo",  "Shop",
                                        "MainMenu",         "Radio",
                                        "MainMenu",         "PlayGame",
                                        "PlayGameDistance", "PlayGame",
                                        "PlayGameChrono",   "PlayGame",
                                        "SelectDifficulty", "SelectEnvironment",
                                        "SelectDaytime",    "Controls",
                                        "EndGame",          "MainMenu"}))
        << script;
    const std::vector<std::string> scenes = ScenesLoaded(game);
    ASSERT_GE(scenes.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(scenes.end() - 5, scenes.end()),
              (std::vector<std::string>{"Menu", "LoadingScreen", "Race_Unlimited", "LoadingScreen",
                                        "Menu"}));
    nlohmann::json save = game.SaveDump();
    EXPECT_EQ(save["AlreadyPlay"]["value"], 1) << "the tutorial ran to its end";
    EXPECT_GT(save["Highscore"]["value"].get<int>(), 0) << "the run was flown and ended";
}

TEST_P(MenuByKeys, BuysTheNextAircraftInTheHangar) {
    Game game;
    // A pilot past the first launch, on level 2 with coins enough for the second aircraft.
    ASSERT_EQ(game.Run({"--headless", "--seconds", "1"}).exitCode, 0);
    for (const char* key : {"AlreadyPlay", "Level"}) {
        ASSERT_EQ(
            game.Run({"save", "set", key, "int", key == std::string("Level") ? "2" : "1"}).exitCode,
            0);
    }
    ASSERT_EQ(game.Run({"save", "set", "Coins", "int", "5000"}).exitCode, 0);
    const std::string script = Script({{"Down"},
                                       {"Left"},
                                       {"Return"},  // Hangar, on its Select control
                                       {"Up"},
                                       {"Right"},
                                       {"Return"},  // the next aircraft
                                       {"Down"},
                                       {"Left"},
                                       {"Return"}},  // buy it for coins
                                      GetParam(), 2.5);
    Game::Result r = game.Run({"--headless", "--seconds", "8", "--input", game.Script(script),
                               "--events", game.Events()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    nlohmann::json save = game.SaveDump();
    EXPECT_EQ(save["PlaneBuyed(FokkerDr1)"]["value"], 1) << script;
    EXPECT_EQ(save["Plane"]["value"], "FokkerDr1");
    EXPECT_LT(save["Coins"]["value"].get<int>(), 5000);
}

INSTANTIATE_TEST_SUITE_P(Devices, MenuByKeys, testing::Values(Device::Keyboard, Device::Controller),
                         [](const testing::TestParamInfo<Device>& info) {
                             return info.param == Device::Keyboard ? "KeyboardOnly"
                                                                   : "ControllerOnly";
                         });

}  // namespace
