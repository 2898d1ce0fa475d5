#include <gtest/gtest.h>

#include "Game.h"

namespace {

// A returning player's store with the first aircraft chosen and these set-up keys.
void Returning(const Game& game, const std::vector<std::vector<std::string>>& keys) {
    std::vector<std::vector<std::string>> all = {{"AlreadyPlay", "int", "1"},
                                                 {"Plane", "string", "SpowithF1Camel"},
                                                 {"SpeedCur", "float", "4.5"},
                                                 {"ReactivityCur", "float", "6"},
                                                 {"AllGameSounds", "int", "1"}};
    all.insert(all.end(), keys.begin(), keys.end());
    for (const auto& k : all) {
        Game::Result r = game.Run({"save", "set", k[0], k[1], k[2]});
        ASSERT_EQ(r.exitCode, 0) << r.output;
    }
}

nlohmann::json RunFor(const Game& game, const std::string& scene, const std::string& seconds) {
    Game::Result r = game.Run({"--headless", "--scene", scene, "--seconds", seconds, "--seed", "7",
                               "--dump", game.Dump(), "--events", game.Events()});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    return game.ReadDump()["run"];
}

std::string TextOf(const nlohmann::json& dump, const std::string& path) {
    for (auto& e : dump["elements"]) {
        if (e["path"] == path) return e.value("text", "");
    }
    return "(missing " + path + ")";
}

TEST(Run, EveryRunSceneStartsAtItsSpeed) {
    struct Case {
        const char* scene;
        const char* difficulty;
        double speed;
    };
    for (const Case& c :
         {Case{"Race_Unlimited", "Normal", 39.0}, Case{"Race_Unlimited", "Hard", 55.0},
          Case{"Race_Timer", "Normal", 39.0}, Case{"Race_Distance", "Hard", 38.745},
          Case{"Race_TestAircraft", "Normal", 38.745}}) {
        Game game;
        int mode = std::string(c.scene) == "Race_Unlimited"  ? 0
                   : std::string(c.scene) == "Race_Distance" ? 1
                   : std::string(c.scene) == "Race_Timer"    ? 2
                                                             : 3;
        Returning(game, {{"GameMode", "int", std::to_string(mode)},
                         {"Difficulty", "string", c.difficulty},
                         {"TryPlane", "string", "SpowithF1Camel"},
                         {"TrySpeedCur", "float", "4.5"},
                         {"SetChrono", "int", "60"},
                         {"DistanceToDo", "int", "2300"}});
        nlohmann::json run = RunFor(game, c.scene, "0.1");
        // A tenth of a second of growth at most.
        EXPECT_NEAR(run["speed"].get<double>(), c.speed, 0.05) << c.scene << " " << c.difficulty;
        EXPECT_FALSE(run["dead"].get<bool>());
        nlohmann::json dump = game.ReadDump();
        EXPECT_EQ(dump["scene"], c.scene);
        bool distanceLabel = TextOf(dump, "Canvas/UI/InGame/DistanceTxt").rfind("(missing", 0) != 0;
        EXPECT_EQ(distanceLabel, mode == 1) << c.scene;
    }
}

TEST(Run, UnlimitedSpeedGrowsByFourTenthsASecond) {
    Game game;
    Returning(game, {{"GameMode", "int", "0"}, {"Difficulty", "string", "Normal"}});
    // Early enough that no pickup has changed the speed yet.
    double early = RunFor(game, "Race_Unlimited", "0.2")["speed"];
    double later = RunFor(game, "Race_Unlimited", "1.2")["speed"];
    EXPECT_NEAR(later - early, 0.4, 0.01);
    nlohmann::json dump = game.ReadDump();
    EXPECT_EQ(TextOf(dump, "Canvas/UI/InGame/Speedometer/SpeedTxt"), "039");
    EXPECT_EQ(TextOf(dump, "Canvas/UI/InGame/ChronoTxt"), "01");
    EXPECT_EQ(TextOf(dump, "Canvas/UI/InGame/HighscoreTxt"), "No highscore yet!");
    EXPECT_EQ(TextOf(dump, "Canvas/UI/InGame/BestChronoTxt"), "Best\nNone yet!");
}

TEST(Run, AnUnlimitedCrashStoresTheRecords) {
    Game game;
    Returning(game, {{"GameMode", "int", "0"}, {"Difficulty", "string", "Normal"}});
    nlohmann::json run = RunFor(game, "Race_Unlimited", "90");
    ASSERT_TRUE(run["dead"].get<bool>()) << "flying straight ahead never crashed";
    EXPECT_EQ(run["speed"], 0.0);
    nlohmann::json save = game.SaveDump();
    EXPECT_EQ(save["Unlimited_BestTime"]["value"].get<double>(), run["chrono"].get<double>());
    EXPECT_GT(save["SpeedMax"]["value"].get<double>(), 39.0);
    EXPECT_EQ(save["Highscore"]["value"], run["score"]);
    // The end-of-run panel replaced the in-run display.
    nlohmann::json dump = game.ReadDump();
    EXPECT_EQ(TextOf(dump, "Canvas/UI/EndGame/EndGameTitle"), "Run over");
    EXPECT_EQ(TextOf(dump, "Canvas/UI/InGame/ChronoTxt").rfind("(missing", 0), 0u);
}

}  // namespace

namespace {

nlohmann::json Autopiloted(const Game& game, const std::string& scene, const std::string& seconds) {
    Game::Result r = game.Run({"--headless", "--scene", scene, "--seconds", seconds, "--seed", "3",
                               "--autopilot", "--dump", game.Dump(), "--events", game.Events()});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    return game.ReadDump()["run"];
}

TEST(Run, ADistanceRunAtItsOwnSpeedWinsWhenTheDistanceIsCovered) {
    Game game;
    // The joystick, so the pilot's input is the stick's deflection.
    Returning(game, {{"GameMode", "int", "1"},
                     {"Difficulty", "string", "Normal"},
                     {"ControllerMode", "int", "1"},
                     {"SetChrono", "int", "60"},
                     {"DistanceToDo", "int", "600"}});
    // 600 units at 38.745 a second take 15.5 s; a boost picked up shortens that a little.
    const double expected = 600.0 / 38.745;
    nlohmann::json before = Autopiloted(game, "Race_Distance", std::to_string(expected * 0.85));
    EXPECT_FALSE(before["win"].get<bool>()) << before.dump();
    EXPECT_FALSE(before["dead"].get<bool>()) << before.dump();
    std::string left = TextOf(game.ReadDump(), "Canvas/UI/InGame/DistanceTxt");
    EXPECT_EQ(left.size(), std::string("0090 left!").size()) << left;
    EXPECT_EQ(left.substr(4), " left!");
    EXPECT_LE(std::stoi(left.substr(0, 4)), 600 * 0.2);

    nlohmann::json after = Autopiloted(game, "Race_Distance", std::to_string(expected + 0.5));
    EXPECT_TRUE(after["win"].get<bool>()) << after.dump();
    EXPECT_FALSE(after["dead"].get<bool>());
    EXPECT_EQ(after["speed"], 0.0);
}

TEST(Run, ThePilotFliesAnUnlimitedRunForMinutesWithEachSteeringMethod) {
    for (const char* mode : {"1", "2"}) {
        Game game;
        Returning(game, {{"GameMode", "int", "0"},
                         {"Difficulty", "string", "Normal"},
                         {"ControllerMode", "int", mode}});
        Game::Result r = game.Run({"--headless", "--scene", "Race_Unlimited", "--seconds", "120",
                                   "--seed", "3", "--autopilot", "--gyro", "--dump", game.Dump()});
        ASSERT_EQ(r.exitCode, 0) << r.output;
        nlohmann::json run = game.ReadDump()["run"];
        EXPECT_FALSE(run["dead"].get<bool>()) << "steering " << mode << ": " << run.dump();
        // Two minutes of growth at 0.4 a second on top of 39, and the boosts picked up.
        EXPECT_GT(run["speed"].get<double>(), 39.0 + 0.4 * 120 - 1.0) << mode;
    }
}

}  // namespace
