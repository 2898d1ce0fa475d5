#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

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

namespace {

struct Flown {
    nlohmann::json run;
    double fieldOfView = 0.0;
    std::vector<nlohmann::json> sounds;
    int Count(const std::string& clip, double from = 0.0, double to = 1e9) const {
        int n = 0;
        for (const nlohmann::json& s : sounds) {
            const double t = s["time"];
            n += s["clip"] == clip && t >= from && t < to;
        }
        return n;
    }
};

// A returning player whose first aircraft has three boosts, with a long count-down and way.
void BoostedReturning(const Game& game, int mode, int controllerMode) {
    Returning(game, {{"GameMode", "int", std::to_string(mode)},
                     {"Difficulty", "string", "Normal"},
                     {"PlaneNum", "int", "0"},
                     {"BonusType(0)", "string", "Boost"},
                     {"NbBonus_Plane(0)", "int", "3"},
                     {"ControllerMode", "int", std::to_string(controllerMode)},
                     {"SetChrono", "int", "600"},
                     {"DistanceToDo", "int", "100000"}});
}

// The first aircraft with three boosts of its own, flown by the pilot for `seconds` with
// the boost pressed at each of `boosts` (seconds). The pilot steers with the controller's
// stick, leaving the screen to the presses.
Flown FlyWithBoosts(const Game& game, int mode, int seed, double seconds,
                    const std::vector<double>& boosts) {
    BoostedReturning(game, mode, 1);
    std::string script;
    for (double t : boosts)
        script += std::to_string(t) + " tap-ui Boost.Booster()\n";
    Game::Result r = game.Run({"--headless", "--scene",
                               mode == 0   ? "Race_Unlimited"
                               : mode == 1 ? "Race_Distance"
                                           : "Race_Timer",
                               "--seconds", std::to_string(seconds), "--seed", std::to_string(seed),
                               "--autopilot", "--input", game.Script(script), "--dump", game.Dump(),
                               "--events", game.Events()});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    const nlohmann::json dump = game.ReadDump();
    return {dump["run"], dump["camera"]["fieldOfView"].get<double>(), game.EventsOf("sound")};
}

// Pickups and bought boosts that meet end where the run would be without the passing ones:
// Distance runs at the aircraft's speed plus 7.5 a boost, growth runs at 39 plus their
// growth, their speed pickups and 7.5 a boost; the view back at the scene's.
TEST(Run, SpeedChangesThatMeetEndAtTheSpeedTheRunHasEarned) {
    const std::vector<double> boosts = {1.0, 4.5};
    const double seconds = 14.0;
    int met = 0;  // changes that began while another was under way
    for (int mode : {1, 2, 0}) {
        for (int seed : {1, 2, 3}) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << ", seed " << seed);
            Game game;
            const Flown f = FlyWithBoosts(game, mode, seed, seconds, boosts);
            ASSERT_FALSE(f.run["dead"].get<bool>()) << f.run.dump();
            ASSERT_EQ(f.Count("boost"), 2);
            // Only a flight whose last change has run its course can be checked.
            double last = 0.0;
            std::vector<double> starts = boosts;
            for (const nlohmann::json& s : f.sounds) {
                if (s["clip"] == "pickup_speed" || s["clip"] == "pickup_bad") {
                    last = std::max(last, s["time"].get<double>());
                    starts.push_back(s["time"]);
                }
            }
            std::sort(starts.begin(), starts.end());
            for (size_t i = 1; i < starts.size(); ++i)
                met += starts[i] - starts[i - 1] < 3.1;
            if (last > seconds - 2.2) continue;
            const double speed = f.run["speed"];
            if (mode == 1) {
                EXPECT_NEAR(speed, 38.745 + 7.5 * 2, 1e-3);
            } else {
                const double earned = 39.0 + 0.4 * seconds + 5.0 * f.Count("pickup_speed") -
                                      1.0 * f.Count("pickup_bad") + 7.5 * 2;
                EXPECT_NEAR(speed, earned, 0.05);
            }
            EXPECT_DOUBLE_EQ(f.fieldOfView, 60.0);
        }
    }
    EXPECT_GT(met, 0) << "no change met another: the flights test nothing";
}

// A crash just after a boost press: the track stops at once and stays stopped behind the
// end panel, with no pickup heard and no chrono change after the crash.
TEST(Run, ACrashStopsTheBoostUnderWay) {
    for (int mode : {1, 0}) {
        SCOPED_TRACE(testing::Message() << "mode " << mode);
        // Straight ahead without a pilot until the first obstacle: when is the crash?
        Game probe;
        Returning(probe, {{"GameMode", "int", std::to_string(mode)},
                          {"Difficulty", "string", "Normal"},
                          {"SetChrono", "int", "600"},
                          {"DistanceToDo", "int", "100000"}});
        const char* scene = mode == 0 ? "Race_Unlimited" : "Race_Distance";
        Game::Result r = probe.Run({"--headless", "--scene", scene, "--seconds", "60", "--seed",
                                    "7", "--events", probe.Events()});
        ASSERT_EQ(r.exitCode, 0) << r.output;
        double crash = -1.0;
        for (const nlohmann::json& s : probe.EventsOf("sound")) {
            if (s["source"] == "PlayerRig/Explosion/ExplosionSound") {
                crash = s["time"];
                break;
            }
        }
        ASSERT_GT(crash, 0.5) << "flying straight ahead never crashed";

        Game game;
        BoostedReturning(game, mode, 0);
        // The boost shortens the way to the obstacle, so it is pressed just before.
        const std::string script = std::to_string(crash - 0.4) + " tap-ui Boost.Booster()\n";
        r = game.Run({"--headless", "--scene", scene, "--seconds", std::to_string(crash + 12),
                      "--seed", "7", "--input", game.Script(script), "--dump", game.Dump(),
                      "--events", game.Events()});
        ASSERT_EQ(r.exitCode, 0) << r.output;
        const nlohmann::json dump = game.ReadDump();
        EXPECT_TRUE(dump["run"]["dead"].get<bool>());
        EXPECT_EQ(dump["run"]["speed"], 0.0);
        double ended = -1.0;
        std::vector<std::string> after;
        for (const nlohmann::json& s : game.EventsOf("sound")) {
            if (s["source"] == "PlayerRig/Explosion/ExplosionSound" && ended < 0) ended = s["time"];
            if (ended >= 0 && s["source"] == "PlayerRig/Player") after.push_back(s["clip"]);
        }
        ASSERT_GT(ended, 0.0);
        EXPECT_EQ(after, std::vector<std::string>{}) << "pickups were met after the crash";
        // A Distance run's count-down: 600, less the time flown, with the clocks picked up.
        double expected = ended;
        if (mode == 1) {
            expected = 600.0 - ended;
            for (const nlohmann::json& s : game.EventsOf("sound")) {
                if (s["time"].get<double>() >= ended) continue;
                if (s["clip"] == "pickup_time") expected += 5.0;
                if (s["clip"] == "pickup_bad_time") expected -= 15.0;
            }
        }
        EXPECT_LT(std::abs(dump["run"]["chrono"].get<double>() - expected), 0.1)
            << "the chrono went on after the crash";
    }
}

}  // namespace

namespace {

int ClipsBefore(const Game& game, const std::string& clip, double before) {
    int n = 0;
    for (const nlohmann::json& s : game.EventsOf("sound"))
        n += s["clip"] == clip && s["time"].get<double>() < before;
    return n;
}

// The green clock gives a Distance run 5 more seconds and the red one takes 15, so neither
// works against what it shows; an Unlimited chrono and its best time are the time flown.
TEST(Run, TimePickupsHelpAndHurtAsTheyShow) {
    int clocks = 0;
    for (int seed : {1, 2, 3}) {
        SCOPED_TRACE(testing::Message() << "Distance, seed " << seed);
        Game game;
        Returning(game, {{"GameMode", "int", "1"},
                         {"Difficulty", "string", "Normal"},
                         {"ControllerMode", "int", "1"},
                         {"SetChrono", "int", "60"},
                         {"DistanceToDo", "int", "100000"}});
        const double seconds = 20.0;
        Game::Result r =
            game.Run({"--headless", "--scene", "Race_Distance", "--seconds",
                      std::to_string(seconds), "--seed", std::to_string(seed), "--autopilot",
                      "--dump", game.Dump(), "--events", game.Events()});
        ASSERT_EQ(r.exitCode, 0) << r.output;
        const nlohmann::json run = game.ReadDump()["run"];
        ASSERT_FALSE(run["dead"].get<bool>());
        const int green = ClipsBefore(game, "pickup_time", seconds);
        const int red = ClipsBefore(game, "pickup_bad_time", seconds);
        clocks += green + red;
        EXPECT_NEAR(run["chrono"].get<double>(), 60.0 - seconds + 5.0 * green - 15.0 * red, 0.05);
    }
    EXPECT_GT(clocks, 0) << "no Distance flight met a clock";

    clocks = 0;
    for (int seed : {1, 2, 3, 4, 5, 6}) {
        SCOPED_TRACE(testing::Message() << "Unlimited, seed " << seed);
        Game game;
        Returning(game, {{"GameMode", "int", "0"}, {"Difficulty", "string", "Normal"}});
        // Straight ahead, into the first obstacle.
        Game::Result r =
            game.Run({"--headless", "--scene", "Race_Unlimited", "--seconds", "60", "--seed",
                      std::to_string(seed), "--dump", game.Dump(), "--events", game.Events()});
        ASSERT_EQ(r.exitCode, 0) << r.output;
        const nlohmann::json run = game.ReadDump()["run"];
        ASSERT_TRUE(run["dead"].get<bool>());
        double crash = 0.0;
        for (const nlohmann::json& s : game.EventsOf("sound")) {
            if (s["source"] == "PlayerRig/Explosion/ExplosionSound") {
                crash = s["time"];
                break;
            }
        }
        ASSERT_GT(crash, 0.0);
        clocks +=
            ClipsBefore(game, "pickup_time", crash) + ClipsBefore(game, "pickup_bad_time", crash);
        // The explosion is heard a few frames after the crash.
        EXPECT_NEAR(run["chrono"].get<double>(), crash, 0.1);
        EXPECT_EQ(game.SaveDump()["Unlimited_BestTime"]["value"].get<double>(),
                  run["chrono"].get<double>());
    }
    EXPECT_GT(clocks, 0) << "no Unlimited flight met a clock before its crash";
}

}  // namespace

namespace {

// A store that names no aircraft, as the developer's reset leaves it, or one that names an
// aircraft the game does not have, flies the first aircraft and says so.
TEST(Run, ARunWithoutAKnownAircraftFliesTheFirstOne) {
    for (const char* plane : {"", "Concorde"}) {
        SCOPED_TRACE(testing::Message() << "Plane \"" << plane << "\"");
        Game game;
        ASSERT_EQ(game.Run({"save", "reset"}).exitCode, 0);
        ASSERT_EQ(game.Run({"save", "set", "Plane", "string", plane}).exitCode, 0);
        for (const char* key : {"GameMode", "SetChrono", "DistanceToDo"}) {
            const char* value = std::string(key) == "GameMode" ? "1" : "1000";
            ASSERT_EQ(game.Run({"save", "set", key, "int", value}).exitCode, 0);
        }
        Game::Result r = game.Run({"--headless", "--scene", "Race_Distance", "--seconds", "1",
                                   "--events", game.Events(), "--dump", game.Dump()});
        ASSERT_EQ(r.exitCode, 0) << r.output;
        bool said = false;
        for (const nlohmann::json& line : game.EventsOf("log")) {
            said |= line["text"] ==
                    std::string("No aircraft named \"") + plane + "\" to fly: SpowithF1Camel flies";
        }
        EXPECT_TRUE(said);
        bool engineHeard = false;
        for (const nlohmann::json& s : game.EventsOf("sound"))
            engineHeard |= s["source"] == "PlayerRig/Player/SpowithF1Camel";
        EXPECT_TRUE(engineHeard) << "the first aircraft's model does not fly";
        EXPECT_FALSE(game.ReadDump()["run"]["dead"].get<bool>());
    }
}

// A store holding an aircraft index outside the hangar, a name the game lacks or a paint
// scheme no aircraft has (all edited outside) flies the first aircraft's, says so, and keeps
// what the store holds: the run reaches its enemy, which mirrors the player's aircraft, and
// the hangar shows the store afterwards. The old game stopped in the enemy's start.
TEST(Run, AStoredAircraftTheHangarLacksFliesAsTheFirstOne) {
    struct Case {
        int mode;
        const char* scene;
        const char* key;
        const char* type;
        const char* value;
        std::string log;
    };
    auto index = [](const char* n) {
        return "No aircraft " + std::string(n) +
               " in the hangar: the run takes aircraft 0's bank and bonus";
    };
    for (const Case& c : {
             Case{0, "Race_Unlimited", "PlaneNum", "int", "99", index("99")},
             Case{0, "Race_Unlimited", "PlaneNum", "int", "-2", index("-2")},
             Case{0, "Race_Unlimited", "PlaneNum", "int", "11", index("11")},
             Case{0, "Race_Unlimited", "Plane", "string", "",
                  "No aircraft named \"\" to fly: SpowithF1Camel flies"},
             Case{0, "Race_Unlimited", "TexturePlane(0)", "int", "7",
                  "Aircraft 0 has no paint scheme 7: scheme 0 shown"},
             Case{3, "Race_TestAircraft", "TryPlaneNum", "int", "99", index("99")},
         }) {
        SCOPED_TRACE(testing::Message() << c.key << " = \"" << c.value << "\"");
        Game game;
        // Hard starts an Unlimited run at the enemy's speed, so the enemy comes at once.
        Returning(game, {{"GameMode", "int", std::to_string(c.mode)},
                         {"Difficulty", "string", "Hard"},
                         {"PlaneNum", "int", "0"},
                         {"TryPlane", "string", "SpowithF1Camel"},
                         {"TrySpeedCur", "float", "4.5"},
                         {"TryReactivityCur", "float", "6"},
                         {"TryPlaneNum", "int", "0"},
                         {c.key, c.type, c.value}});
        const nlohmann::json run = RunFor(game, c.scene, "3");
        EXPECT_FALSE(run["dead"].get<bool>());
        auto logged = [&game](const std::string& line) {
            const std::vector<nlohmann::json> lines = game.EventsOf("log");
            return std::count_if(lines.begin(), lines.end(),
                                 [&line](const nlohmann::json& l) { return l["text"] == line; });
        };
        EXPECT_EQ(logged(c.log), 1);
        bool enemyFlies = false;
        for (const nlohmann::json& sound : game.EventsOf("sound"))
            enemyFlies |= sound["source"] == "EnemyCarrier/Enemy/SpowithF1Camel";
        EXPECT_EQ(enemyFlies, c.mode == 0) << "the enemy does not fly the first aircraft";
        const nlohmann::json kept = game.SaveDump()[c.key]["value"];
        EXPECT_EQ(kept.is_string() ? kept.get<std::string>() : kept.dump(), c.value);

        Game::Result menu = game.Run(
            {"--headless", "--scene", "Menu", "--seconds", "1", "--events", game.Events()});
        EXPECT_EQ(menu.exitCode, 0) << menu.output;
    }
}

}  // namespace

namespace {

// A finger that goes down in the frame of a crash (or an arrow key, which presses where the
// end panel's DISTANCE control lies) presses nothing of the panel that the crash shows; once
// the panel has been seen, the same press on that control leaves for a Distance run.
TEST(Run, APressInTheFrameOfACrashPressesNothingOfTheEndPanel) {
    const std::vector<std::vector<std::string>> unlimited = {
        {"GameMode", "int", "0"},
        {"Difficulty", "string", "Normal"},
        {"LoadLevel", "string", "Race_Unlimited"},
        {"Level", "int", "5"}};
    auto scenes = [](const Game& game) {
        std::vector<std::string> names;
        for (const nlohmann::json& e : game.EventsOf("scene"))
            names.push_back(e["name"]);
        return names;
    };
    Game probe;
    Returning(probe, unlimited);
    Game::Result r = probe.Run({"--headless", "--scene", "Race_Unlimited", "--seconds", "30",
                                "--seed", "7", "--events", probe.Events()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    int crashFrame = 0;
    for (const nlohmann::json& e : probe.EventsOf("store")) {
        if (e["key"] == "Highscore") crashFrame = e["frame"];
    }
    ASSERT_GT(crashFrame, 0) << "flying straight ahead never crashed";

    // The centre of the DISTANCE control, where the left arrow key presses too.
    const std::string distance = " 356 960\n";
    for (int frame = crashFrame - 1; frame <= crashFrame + 1; ++frame) {
        SCOPED_TRACE(testing::Message()
                     << "finger down in frame " << frame << ", crash in " << crashFrame);
        Game game;
        Returning(game, unlimited);
        const double at = (frame - 1.5) / 60.0;
        const std::string script =
            std::to_string(at) + " down" + distance + std::to_string(at + 1.0) + " up\n";
        r = game.Run({"--headless", "--scene", "Race_Unlimited", "--seconds",
                      std::to_string(at + 3.0), "--seed", "7", "--input", game.Script(script),
                      "--events", game.Events()});
        ASSERT_EQ(r.exitCode, 0) << r.output;
        EXPECT_EQ(scenes(game), std::vector<std::string>{"Race_Unlimited"});
    }

    Game game;
    Returning(game, unlimited);
    const double crash = crashFrame / 60.0;
    const std::string script = std::to_string(crash + 1.2) + " tap 540 200\n" +
                               std::to_string(crash + 1.4) + " tap 540 200\n" +
                               std::to_string(crash + 1.6) + " tap" + distance;
    r = game.Run({"--headless", "--scene", "Race_Unlimited", "--seconds", std::to_string(crash + 5),
                  "--seed", "7", "--input", game.Script(script), "--events", game.Events()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(scenes(game),
              (std::vector<std::string>{"Race_Unlimited", "LoadingScreen", "Race_Distance"}));
}

}  // namespace

namespace {

struct Paused {
    nlohmann::json run;
    double cameraX = 0.0;
    std::vector<std::string> texts;  // of the pause overlay and its count
};

// An Unlimited run flown by the pilot on the controller's stick, with `script`, dumped at
// `seconds`.
Paused PausedRun(const Game& game, const std::string& script, double seconds) {
    Game::Result r = game.Run({"--headless", "--scene", "Race_Unlimited", "--seconds",
                               std::to_string(seconds), "--seed", "3", "--autopilot", "--input",
                               game.Script(script), "--dump", game.Dump()});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    const nlohmann::json dump = game.ReadDump();
    Paused p{dump["run"], dump["camera"]["position"][0].get<double>(), {}};
    for (const nlohmann::json& e : dump["elements"]) {
        const std::string path = e["path"];
        if (path.find("/Pause") != std::string::npos && e.contains("text"))
            p.texts.push_back(e["text"]);
    }
    return p;
}

// P, a controller's Start and the app going to the background pause a run: the chrono,
// score and speed hold, the overlay shows "Paused" with its controls, the pilot's stick
// moves nothing; Resume counts 3-2-1 on screen before the run goes on.
TEST(Run, APausedRunHoldsUntilItsResumeAndItsCount) {
    for (const char* pause : {"key P", "button start", "focus-lost"}) {
        SCOPED_TRACE(pause);
        Game game;
        Returning(game, {{"GameMode", "int", "0"},
                         {"Difficulty", "string", "Normal"},
                         {"ControllerMode", "int", "1"}});
        std::string script = std::string("2.0 ") + pause + "\n";
        if (std::string(pause) == "focus-lost") script += "5.0 focus-gained\n";
        script += "8.0 tap-ui RunPause.Resume()\n";
        const Paused paused = PausedRun(game, script, 2.5);
        EXPECT_NEAR(paused.run["chrono"].get<double>(), 2.0, 0.05);
        const Paused held = PausedRun(game, script, 7.9);
        EXPECT_EQ(held.run, paused.run);
        EXPECT_EQ(held.cameraX, paused.cameraX) << "the pilot steered a paused run";
        EXPECT_EQ(held.texts, (std::vector<std::string>{"Paused", "RESUME", "MENU"}));
        for (const auto& [at, shown] :
             {std::pair{8.5, "3"}, std::pair{9.5, "2"}, std::pair{10.5, "1"}}) {
            const Paused counting = PausedRun(game, script, at);
            EXPECT_EQ(counting.texts, std::vector<std::string>{shown}) << at;
            EXPECT_EQ(counting.run, paused.run) << at;
        }
        const Paused after = PausedRun(game, script, 11.5);
        EXPECT_EQ(after.texts, std::vector<std::string>{});
        EXPECT_NEAR(after.run["chrono"].get<double>(),
                    paused.run["chrono"].get<double>() + (11.5 - 11.0), 0.05);
    }
}

// The pause's Menu control leaves the run for the menu through the loading screen, and the
// menu runs (its clock is not left stopped).
TEST(Run, ThePauseMenuControlLeavesForTheMenu) {
    Game game;
    Returning(game, {{"GameMode", "int", "0"}, {"Difficulty", "string", "Normal"}});
    Game::Result r = game.Run({"--headless", "--scene", "Race_Unlimited", "--seconds", "6",
                               "--input", game.Script("1.0 key P\n2.0 tap-ui RunPause.Menu()\n"),
                               "--events", game.Events(), "--dump", game.Dump()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::vector<std::string> scenes;
    for (const nlohmann::json& e : game.EventsOf("scene"))
        scenes.push_back(e["name"]);
    EXPECT_EQ(scenes, (std::vector<std::string>{"Race_Unlimited", "LoadingScreen", "Menu"}));
    EXPECT_EQ(game.SaveDump()["LoadLevel"]["value"], "Menu");
    EXPECT_EQ(game.ReadDump()["scene"], "Menu");
}

// The interstitial of the third trip to a run covers a paused game: the run under it has
// not started (chrono, speed and aircraft as they start) though a finger is held on the
// advert, and starts once the advert closes.
TEST(Run, AnAdvertPausesTheRunUnderIt) {
    Game game;
    ASSERT_EQ(game.Run({"--headless", "--scene", "Menu", "--frames", "5"}).exitCode, 0);
    ASSERT_EQ(game.Run({"save", "set", "InterstitialAdsScript", "int", "2"}).exitCode, 0);
    ASSERT_EQ(game.Run({"save", "set", "ReactivityCur", "float", "6"}).exitCode, 0);
    const std::string script = game.Script(
        "0.5 tap-ui InterfaceMainMenu.NextMenu(PlayGame)\n"
        "1.5 tap-ui InterfaceMainMenu.ChooseLevel(Race_Unlimited); "
        "InterfaceMainMenu.NextMenu(SelectDifficulty)\n"
        "2.5 tap-ui InterfaceMainMenu.SetGameDifficulty(Normal); "
        "InterfaceMainMenu.NextMenu(SelectEnvironment)\n"
        "3.5 tap-ui InterfaceMainMenu.ChooseMap(1); InterfaceMainMenu.NextMenu(SelectDaytime)\n"
        "4.5 tap-ui InterfaceMainMenu.ChooseDaytime(2); InterfaceMainMenu.NextMenu(Controls)\n"
        "5.5 tap-ui InterfaceMainMenu.ChooseControls(0)\n"
        "6.5 down 100 900\n6.55 move 100 900\n");
    const std::filesystem::path start = game.Folder() / "start.db";
    std::filesystem::copy_file(game.Store(), start);
    for (double seconds : {7.0, 10.0}) {
        SCOPED_TRACE(testing::Message() << "at " << seconds << " s");
        std::filesystem::copy_file(start, game.Store(),
                                   std::filesystem::copy_options::overwrite_existing);
        Game::Result r =
            game.Run({"--headless", "--scene", "Menu", "--seconds", std::to_string(seconds),
                      "--input", script, "--dump", game.Dump()});
        ASSERT_EQ(r.exitCode, 0) << r.output;
        const nlohmann::json dump = game.ReadDump();
        ASSERT_EQ(dump["scene"], "Race_Unlimited");
        EXPECT_EQ(dump["run"]["chrono"], 0.0);
        EXPECT_EQ(dump["run"]["speed"], 39.0);
        EXPECT_EQ(dump["camera"]["position"][0], 0.0) << "the held finger steered";
        bool advert = false;
        for (const nlohmann::json& e : dump["elements"])
            advert |= e.value("text", "").rfind("Closes in", 0) == 0;
        EXPECT_TRUE(advert);
    }
    std::filesystem::copy_file(start, game.Store(),
                               std::filesystem::copy_options::overwrite_existing);
    Game::Result r = game.Run({"--headless", "--scene", "Menu", "--seconds", "11.5", "--input",
                               script, "--dump", game.Dump()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_GT(game.ReadDump()["run"]["chrono"].get<double>(), 0.0) << "the run never started";
}

}  // namespace

namespace {

// Where a Normal Unlimited run's aircraft is after `script` (seed 1, touch steering).
double SteeredX(const std::string& script) {
    Game game;
    Returning(game, {{"GameMode", "int", "0"},
                     {"Difficulty", "string", "Normal"},
                     {"ControllerMode", "int", "0"}});
    Game::Result r =
        game.Run({"--headless", "--screen", "540x960", "--scene", "Race_Unlimited", "--seconds",
                  "2.5", "--seed", "1", "--input", game.Script(script), "--dump", game.Dump()});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    const nlohmann::json run = game.ReadDump()["run"];
    EXPECT_FALSE(run["dead"].get<bool>());
    return game.ReadDump()["camera"]["position"][0].get<double>();
}

// A held Left key steers as a finger held on the left half does, frame for frame: its power
// eases in, so a short press nudges the aircraft and only a long one sweeps it across.
TEST(Run, AHeldArrowKeySteersAsAHeldFingerOnItsHalf) {
    std::vector<double> slid;
    for (double hold : {0.15, 0.6}) {
        SCOPED_TRACE(testing::Message() << "held " << hold << " s");
        const std::string up = std::to_string(1.0 + hold);
        const double key = SteeredX("1.0 key-down Left\n" + up + " key-up Left\n");
        const double finger = SteeredX("1.0 down 135 480\n" + up + " up\n");
        EXPECT_LT(key, 0.0);
        EXPECT_EQ(key, finger);
        slid.push_back(-key);
    }
    // Without the ease a four times longer press would slide four times as far.
    EXPECT_GT(slid[1], 6.0 * slid[0]);
}

}  // namespace
