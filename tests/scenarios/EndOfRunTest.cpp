// Whole runs of each mode played to their end through the real command line, and the
// end-of-run panel's controls followed through the loading screen.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Game.h"

namespace {

using Keys = std::vector<std::vector<std::string>>;

// A returning player's store with the first aircraft chosen, then these keys.
void Returning(const Game& game, const Keys& keys) {
    // The defaults go in first and the caller's keys after them, so a key named in both ends with
    // the caller's value: DistanceOutOfTimeToMenu gives DistanceLevel 2 and that replaces the 1
    // here.
    Keys all = {{"AlreadyPlay", "int", "1"},
                {"Plane", "string", "SpowithF1Camel"},
                {"TryPlane", "string", "SpowithF1Camel"},
                {"SpeedCur", "float", "4.5"},
                {"TrySpeedCur", "float", "4.5"},
                {"ReactivityCur", "float", "6"},
                {"TryReactivityCur", "float", "6"},
                {"AllGameSounds", "int", "1"},
                {"GameMusic", "int", "1"},
                {"Difficulty", "string", "Normal"},
                {"Level", "int", "1"},
                {"Xp", "float", "0"},
                {"Coins", "int", "250"},
                {"TotalCoins", "int", "250"},
                {"DistanceLevel", "int", "1"},
                {"TimerLevel", "int", "1"}};
    all.insert(all.end(), keys.begin(), keys.end());
    for (const auto& k : all) {
        // Each key is written by a run of its own. A failed ASSERT leaves only this helper: the
        // test that called it is marked as failed but carries on.
        Game::Result r = game.Run({"save", "set", k[0], k[1], k[2]});
        ASSERT_EQ(r.exitCode, 0) << r.output;
    }
}

// Gives a stored value as bare text. A string is taken out directly because dump() would keep its
// JSON quotes; a number goes through dump(), so GameMode 2 reads "2" and can be matched with
// "GameMode=2".
std::string ValueText(const nlohmann::json& event) {
    const nlohmann::json& v = event["value"];
    return v.is_string() ? v.get<std::string>() : v.dump();
}

// One run to its end and the way out of it: the set-up, what the end panel must show, the control
// to press and what pressing it must store and load.
struct Ending {
    const char* name;
    const char* scene;
    Keys keys;
    bool autopilot;
    // How the probe's panel shows the outcome: an element's path and the start of its text.
    const char* outcome;
    // Compared as a prefix, so "Score : " passes whatever number follows it.
    const char* outcomeText;
    const char* control;  // the panel's control tapped, "" for a plain tap
    const char* next;     // the scene the loading screen then loads
    // "Key=value" written between the tap on the control and the loading screen, in order.
    std::vector<std::string> writes;
};

// GoogleTest finds this overload through the argument's namespace and prints the case's name where
// it would otherwise print the raw bytes of the struct.
void PrintTo(const Ending& e, std::ostream* os) {
    *os << e.name;
}

// Both flights of a case take their arguments from here, so scene, seed and autopilot can't drift
// apart between them; only the length differs. A caller with taps to play appends --input itself.
std::vector<std::string> RunArguments(const Game& game, const Ending& e, double seconds) {
    std::vector<std::string> args = {
        "--headless", "--scene",     e.scene,  "--seconds", std::to_string(seconds), "--seed", "5",
        "--events",   game.Events(), "--dump", game.Dump()};
    if (e.autopilot) args.push_back("--autopilot");
    return args;
}

// When the run ended: the panel's pilot level credits the XP at once, the test flight's
// ending shows the aircraft's explosion (an enemy's has a sound of its own).
std::optional<double> EndTime(const Game& game) {
    // The first match in the order of the events file wins, so a run that gives both signs ends at
    // the earlier one listed. A run with neither yields nullopt, which callers must check before
    // using the time.
    for (const nlohmann::json& e : game.ReadEvents()) {
        if ((e["event"] == "store" && e["key"] == "Xp") ||
            (e["event"] == "sound" && e["source"] == "PlayerRig/Explosion/ExplosionSound")) {
            return e["time"].get<double>();
        }
    }
    return std::nullopt;
}

// An element that is listed without a text gives "". A path that isn't in the dump gives a message
// naming it, so the comparison fails and says which element was absent.
std::string TextOf(const nlohmann::json& dump, const std::string& path) {
    for (const nlohmann::json& element : dump["elements"]) {
        if (element["path"] == path) return element.value("text", "");
    }
    return "(no shown element " + path + ")";
}

class EndOfRun : public testing::TestWithParam<Ending> {};

TEST_P(EndOfRun, EndsAndItsControlLeadsThroughTheLoadingScreen) {
    const Ending& e = GetParam();
    // The same set-up and seed fly the same run: a first flight tells when it ends.
    Game probe;
    Returning(probe, e.keys);
    Game::Result r = probe.Run(RunArguments(probe, e, 60.0));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::optional<double> ended = EndTime(probe);
    ASSERT_TRUE(ended) << "the run did not end within a minute";
    const nlohmann::json dump = probe.ReadDump();
    // rfind with position 0 can match only at the very start, which makes this a test for a
    // prefix.
    EXPECT_EQ(TextOf(dump, e.outcome).rfind(e.outcomeText, 0), 0u) << TextOf(dump, e.outcome);

    // A fresh store with the same keys: the first flight has already written its results into its
    // own, and starting from those would not be the same set-up.
    Game game;
    Returning(game, e.keys);
    // The control is tapped after the two page taps. For a run that ended at 10.0 s the taps fall
    // at 11.2 and 11.4, the control at 11.6, and the flight lasts until 14.1 so that the loading
    // screen has time to bring up the next scene.
    const double control = *ended + 1.6;
    std::string script;
    if (std::string(e.control).empty()) {
        script = std::to_string(*ended + 0.2) + " tap 540 200\n";
    } else {
        // Past the panel's delay, two taps reach its last page, where the controls are.
        script = std::to_string(*ended + 1.2) + " tap 540 200\n" + std::to_string(*ended + 1.4) +
                 " tap 540 200\n" + std::to_string(control) + " tap-ui " + e.control + "\n";
    }
    std::vector<std::string> args = RunArguments(game, e, control + 2.5);
    args.insert(args.end(), {"--input", game.Script(script)});
    r = game.Run(args);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // The times must be exactly equal. All taps are placed relative to the first flight's end, so
    // if the second ended at another moment they would reach the panel too early or too late, and
    // the checks below would mean nothing.
    ASSERT_EQ(EndTime(game), ended) << "the second flight ended elsewhere";

    std::vector<std::string> scenes;
    std::vector<std::string> writes;
    std::string loadLevel;
    // Set at the loading screen's scene event and never cleared, so whatever is stored from then
    // on is left out of the comparison.
    bool loading = false;
    for (const nlohmann::json& ev : game.ReadEvents()) {
        if (ev["event"] == "scene") {
            scenes.push_back(ev["name"]);
            loading = loading || ev["name"] == "LoadingScreen";
        } else if (ev["event"] == "store" && !loading) {
            // Noted at any time before the loading screen, unlike the writes below, which count
            // only from half a second after the end. That margin keeps out what the ending itself
            // stores, such as the Xp that marks it.
            if (ev["key"] == "LoadLevel") loadLevel = ValueText(ev);
            if (ev["time"].get<double>() > *ended + 0.5) {
                writes.push_back(ev["key"].get<std::string>() + "=" + ValueText(ev));
            }
        }
    }
    // The whole list must match, so a scene loaded twice or an extra one in between fails as well.
    // The writes are likewise compared in order and in full.
    EXPECT_EQ(scenes, (std::vector<std::string>{e.scene, "LoadingScreen", e.next}));
    EXPECT_EQ(writes, e.writes);
    // Some controls store no LoadLevel: replaying expects no writes at all, and the next level's
    // list has none. Then there is nothing to compare here.
    if (!loadLevel.empty()) {
        EXPECT_EQ(loadLevel, e.next);
    }
}

// The win and the loss have separate banners, and TextOf finds only what the dump lists, so an
// outcome shown on the wrong banner fails.
constexpr const char* kScore = "Canvas/UI/EndGame/Outcome/Records/ScoreTxt";
constexpr const char* kWin = "Canvas/UI/EndGame/Outcome/WinBanner";
constexpr const char* kLoose = "Canvas/UI/EndGame/Outcome/LooseBanner";
const Keys kUnlimited = {{"GameMode", "int", "0"}, {"LoadLevel", "string", "Race_Unlimited"}};

// The keys force each outcome. 100000 to cover in 2 seconds can't be done, so that run fails; 300
// in 60 seconds is won. The expected writes follow the level: going on from level 1 to 2 doubles
// the rewards, XpReward from 105 to 210 and CoinsReward from 900 to 1800, while a switch to
// Distance at level 1 stores 105 and 900.
INSTANTIATE_TEST_SUITE_P(
    EachMode, EndOfRun,
    testing::Values(
        // Flying straight ahead crashes.
        Ending{"UnlimitedCrashReplayed",
               "Race_Unlimited",
               kUnlimited,
               false,
               kScore,
               "Score : ",
               "EndGame.Restart()",
               "Race_Unlimited",
               {}},
        Ending{"UnlimitedCrashToTimer",
               "Race_Unlimited",
               kUnlimited,
               false,
               kScore,
               "Score : ",
               "EndGame.ChangeMode(Race_Timer)",
               "Race_Timer",
               {"LoadLevel=Race_Timer", "GameMode=2", "SetChrono=30", "XpReward=105",
                "CoinsReward=900"}},
        Ending{"DistanceOutOfTimeToMenu",
               "Race_Distance",
               {{"GameMode", "int", "1"},
                {"LoadLevel", "string", "Race_Distance"},
                {"SetChrono", "int", "2"},
                {"DistanceToDo", "int", "100000"},
                {"DistanceLevel", "int", "2"}},
               true,
               kLoose,
               "OH NO!\nYou have failed the level 2",
               "EndGame.Menu()",
               "Menu",
               {"LoadLevel=Menu"}},
        Ending{"DistanceWonToTheNextLevel",
               "Race_Distance",
               {{"GameMode", "int", "1"},
                {"LoadLevel", "string", "Race_Distance"},
                {"SetChrono", "int", "60"},
                {"DistanceToDo", "int", "300"},
                {"XpReward", "int", "105"},
                {"CoinsReward", "int", "900"},
                {"Level", "int", "2"}},
               true,
               kWin,
               "CONGRATULATIONS!\nLevel 1 complete!",
               "EndGame.NextLevel()",
               "Race_Distance",
               {"GameMode=1", "SetChrono=60", "DistanceToDo=2434", "XpReward=210",
                "CoinsReward=1800"}},
        Ending{"TimerWonToDistance",
               "Race_Timer",
               {{"GameMode", "int", "2"},
                {"LoadLevel", "string", "Race_Timer"},
                {"SetChrono", "int", "3"},
                {"XpReward", "int", "105"},
                {"CoinsReward", "int", "900"}},
               true,
               kWin,
               "CONGRATULATIONS!\nLevel 1 complete!",
               "EndGame.ChangeMode(Race_Distance)",
               "Race_Distance",
               {"LoadLevel=Race_Distance", "GameMode=1", "SetChrono=60", "DistanceToDo=2300",
                "XpReward=105", "CoinsReward=900"}},
        Ending{"TestFlightBackToMenu",
               "Race_TestAircraft",
               {{"GameMode", "int", "3"}, {"LoadLevel", "string", "Race_TestAircraft"}},
               true,
               "Canvas/UI/EndGame/BackTxt",
               "Tap to return to the menu",
               "",
               "Menu",
               {"LoadLevel=Menu"}}),
    [](const testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

TEST(RunMusic, PlaysFromTheStartUntilTheRunEndsAndOnlyWithItsSwitch) {
    for (const char* music : {"1", "0"}) {
        SCOPED_TRACE(std::string("GameMusic ") + music);
        Game game;
        // This GameMusic comes after the default of "1" and replaces it.
        Returning(game, {{"GameMode", "int", "0"}, {"GameMusic", "int", music}});
        // Longer than a track: a player left behind would start the next one.
        Game::Result r = game.Run({"--headless", "--scene", "Race_Unlimited", "--seconds", "80",
                                   "--seed", "5", "--events", game.Events()});
        ASSERT_EQ(r.exitCode, 0) << r.output;
        std::optional<double> ended = EndTime(game);
        // Without an end inside the 80 seconds, the check that no track starts after it would have
        // nothing to measure against.
        ASSERT_TRUE(ended);
        std::vector<nlohmann::json> tracks;
        for (const nlohmann::json& sound : game.EventsOf("sound")) {
            if (sound["source"] == "Music") tracks.push_back(sound);
        }
        if (std::string(music) == "0") {
            EXPECT_TRUE(tracks.empty());
            continue;
        }
        // Must stop the test here when the list is empty, since front() below needs an element.
        ASSERT_FALSE(tracks.empty());
        EXPECT_LT(tracks.front()["time"].get<double>(), 0.1) << "the music starts with the run";
        for (const nlohmann::json& track : tracks) {
            EXPECT_TRUE(track["clip"] == "run_0" || track["clip"] == "run_1") << track.dump();
            EXPECT_LT(track["time"].get<double>(), *ended) << "no track starts after the end";
        }
    }
}

}  // namespace

namespace {

// From its own scene, a switch to the run's own mode would play the level after a win past
// the pilot-level gate: the last page offers only the other two modes.
TEST(EndOfRunControls, OfferTheOtherModesOnly) {
    struct Case {
        const char* scene;
        const char* mode;
        std::vector<std::string> offered;
    };
    for (const Case& c : {Case{"Race_Unlimited", "0", {"DISTANCEBtn", "TIMERBtn"}},
                          Case{"Race_Distance", "1", {"UNLIMITEDBtn", "TIMERBtn"}},
                          Case{"Race_Timer", "2", {"UNLIMITEDBtn", "DISTANCEBtn"}}}) {
        SCOPED_TRACE(c.scene);
        // A chrono of one second ends the level runs at once; flying straight ends Unlimited.
        const Keys keys = {{"GameMode", "int", c.mode},
                           {"SetChrono", "int", "1"},
                           {"DistanceToDo", "int", "100000"}};
        // Only a carrier for RunArguments, which reads the scene and the autopilot flag; the
        // outcome, control and next scene stay empty because nothing here uses them.
        Ending e{c.scene, c.scene, keys, false, "", "", "", "", {}};
        Game probe;
        Returning(probe, keys);
        ASSERT_EQ(probe.Run(RunArguments(probe, e, 60.0)).exitCode, 0);
        std::optional<double> ended = EndTime(probe);
        ASSERT_TRUE(ended);

        Game game;
        Returning(game, keys);
        const std::string script = std::to_string(*ended + 1.2) + " tap 540 200\n" +
                                   std::to_string(*ended + 1.4) + " tap 540 200\n";
        // No control is tapped after the two page taps, so the last page is still up when the dump
        // is taken, 0.6 seconds after the second tap.
        std::vector<std::string> args = RunArguments(game, e, *ended + 2.0);
        args.insert(args.end(), {"--input", game.Script(script)});
        ASSERT_EQ(game.Run(args).exitCode, 0);
        const nlohmann::json dump = game.ReadDump();
        std::vector<std::string> offered;
        for (const nlohmann::json& element : dump["elements"]) {
            const std::string path = element["path"];
            const std::string page = "Canvas/UI/EndGame/NextRun/";
            // The action tells mode switches from the page's other buttons, and an element without
            // one counts as "". A path ending in NextRun/TIMERBtn is kept as "TIMERBtn".
            if (path.starts_with(page) && path.ends_with("Btn") && element["kind"] == "button" &&
                element.value("action", "").starts_with("EndGame.ChangeMode(")) {
                offered.push_back(path.substr(page.size()));
            }
        }
        // Order counts too: the names must come in the order in which the dump lists the buttons.
        EXPECT_EQ(offered, c.offered);
    }
}

}  // namespace
