// The enemy and the bonus weapons in whole runs through the real command line. A run's
// events say when each enemy message came (its sound plays as it appears); replaying the
// same seed and input to just before and just after that frame shows, in the dumps, which
// message it was, in which colour, and what it did to the score.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Game.h"

namespace {

using Keys = std::vector<std::vector<std::string>>;

constexpr const char* kMessage = "Canvas/UI/InGame/EnemyMessage";
constexpr const char* kArrival = "An enemy is around!\nDon't let it go!";

// A flight of one run: its store, seed, input and steering.
struct Flight {
    std::string scene = "Race_Unlimited";
    std::string plane = "SpowithF1Camel";
    int rank = 0;
    std::string bonus = "None";
    std::string difficulty = "Hard";
    int seed = 3;
    std::string script;  // input script text, "" for none
    bool autopilot = true;
    int controllerMode = 1;  // the pilot's stick leaves the screen to the taps
};

// The default flight with one setting changed.
template <class Field, class Value>
Flight With(Field Flight::*field, Value value) {
    Flight flight;
    flight.*field = value;
    return flight;
}

int ModeOf(const std::string& scene) {
    if (scene == "Race_Distance") return 1;
    if (scene == "Race_Timer") return 2;
    if (scene == "Race_TestAircraft") return 3;
    return 0;
}

// Runs a flight over and over from the same store.
class Replays {
public:
    explicit Replays(const Flight& flight) : m_flight(flight) {
        const std::string rank = std::to_string(flight.rank);
        Keys keys = {{"AlreadyPlay", "int", "1"},
                     {"GameMode", "int", std::to_string(ModeOf(flight.scene))},
                     {"Difficulty", "string", flight.difficulty},
                     {"Plane", "string", flight.plane},
                     {"PlaneNum", "int", rank},
                     {"TryPlane", "string", flight.plane},
                     {"TryPlaneNum", "int", rank},
                     {"SpeedCur", "float", "30"},
                     {"TrySpeedCur", "float", "30"},
                     {"ReactivityCur", "float", "12"},
                     {"TryReactivityCur", "float", "12"},
                     {"ControllerMode", "int", std::to_string(flight.controllerMode)},
                     {"AllGameSounds", "int", "1"},
                     {"SetChrono", "int", "600"},
                     {"DistanceToDo", "int", "100000"},
                     {"BonusType(" + rank + ")", "string", flight.bonus},
                     {"NbBonus_Plane(" + rank + ")", "int", "50"}};
        for (const auto& k : keys) {
            Game::Result r = m_game.Run({"save", "set", k[0], k[1], k[2]});
            EXPECT_EQ(r.exitCode, 0) << r.output;
        }
        m_pristine = m_game.Folder() / "pristine";
        std::filesystem::create_directories(m_pristine);
        for (const auto& file : std::filesystem::directory_iterator(m_game.Folder())) {
            if (file.path().filename().string().rfind("settings.db", 0) == 0)
                std::filesystem::copy(file.path(), m_pristine / file.path().filename());
        }
        if (!flight.script.empty()) m_script = m_game.Script(flight.script);
    }

    // The dump after `frames` frames; the events are left in the game's events file.
    nlohmann::json Run(int frames) {
        const std::filesystem::path store = m_game.Folder() / "run";
        std::filesystem::remove_all(store);
        std::filesystem::copy(m_pristine, store);
        std::vector<std::string> args = {"--save",
                                         (store / "settings.db").string(),
                                         "--headless",
                                         "--scene",
                                         m_flight.scene,
                                         "--frames",
                                         std::to_string(frames),
                                         "--seed",
                                         std::to_string(m_flight.seed),
                                         "--dump",
                                         m_game.Dump(),
                                         "--events",
                                         m_game.Events()};
        if (m_flight.autopilot) args.push_back("--autopilot");
        if (m_script) args.insert(args.end(), {"--input", *m_script});
        Game::Result r = m_game.Run(args);
        EXPECT_EQ(r.exitCode, 0) << r.output;
        return m_game.ReadDump();
    }
    std::vector<nlohmann::json> Events() const { return m_game.ReadEvents(); }

private:
    Game m_game;
    Flight m_flight;
    std::filesystem::path m_pristine;
    std::optional<std::string> m_script;
};

const nlohmann::json* Element(const nlohmann::json& dump, const std::string& path) {
    for (const nlohmann::json& e : dump["elements"]) {
        if (e["path"] == path) return &e;
    }
    return nullptr;
}

std::string TextOf(const nlohmann::json& dump, const std::string& path) {
    const nlohmann::json* e = Element(dump, path);
    return e ? (*e)["text"].get<std::string>() : "(missing " + path + ")";
}

// An enemy message as the run showed it.
struct Announced {
    int frame = 0;
    bool explosion = false;  // the enemy's explosion sounded in that frame
    bool arrival = false;    // the enemy's arrival sounded in that frame
    // Seen in the dump a frame later; a message in the frame the run ends is never seen.
    bool seen = false;
    std::string text;
    bool green = false, red = false;  // the hue it fades in with
    std::optional<int> scoreChange;   // over the frame it came in
};

bool SoundAt(const std::vector<nlohmann::json>& events, int frame, const std::string& clip,
             const std::string& source) {
    for (const nlohmann::json& e : events) {
        if (e["event"] == "sound" && e["frame"] == frame && e["clip"] == clip &&
            e["source"] == source)
            return true;
    }
    return false;
}

// The enemy messages of `frames` frames of the flight, as its events tell of them.
std::vector<Announced> Announcements(Replays& replays, int frames) {
    replays.Run(frames);
    const std::vector<nlohmann::json> events = replays.Events();
    std::vector<Announced> found;
    for (const nlohmann::json& e : events) {
        if (e["event"] != "sound" || e["clip"] != "message" || e["source"] != kMessage) continue;
        Announced a;
        a.frame = e["frame"];
        a.explosion = SoundAt(events, a.frame, "explosion",
                              "EnemyCarrier/EnemyExplosion/EnemyExplosionSound");
        a.arrival = SoundAt(events, a.frame, "enemy_arrive", "EnemyCarrier/Enemy");
        found.push_back(a);
    }
    return found;
}

// Replays the flight to the message and just past it: its text and hue, and, when asked
// for, what it did to the score.
void Look(Replays& replays, Announced& a, bool score) {
    const nlohmann::json after = replays.Run(a.frame + 1);
    const nlohmann::json* message = Element(after, kMessage);
    a.seen = message != nullptr;
    if (!a.seen) {
        EXPECT_TRUE(after["run"]["dead"].get<bool>() || after["run"]["speed"] == 0.0)
            << "frame " << a.frame << ": the message is gone while the run goes on";
        return;
    }
    a.text = (*message)["text"];
    const nlohmann::json& c = (*message)["colour"];
    a.green = c[1].get<double>() > 0.0 && c[0].get<double>() == 0.0;
    a.red = c[0].get<double>() > 0.0 && c[1].get<double>() == 0.0;
    if (score) {
        const int before = replays.Run(a.frame - 1)["run"]["score"];
        a.scoreChange = after["run"]["score"].get<int>() - before;
    }
}

std::vector<Announced> Messages(const Flight& flight, int frames) {
    Replays replays(flight);
    std::vector<Announced> messages = Announcements(replays, frames);
    for (Announced& a : messages)
        Look(replays, a, true);
    return messages;
}

// What each message means, as the rules have it: its hue, its points in a run that keeps
// a score (nullopt: any of a weapon's), and the sound that comes with it.
struct Meaning {
    const char* text;
    bool green;
    std::vector<int> points;
    bool explosion;
    bool arrival;
};

const std::vector<Meaning> kMeanings = {
    {kArrival, false, {0}, false, true},
    {"Enemy overtaked!", true, {1000}, false, false},
    {"Oh no!\nThe enemy has fled!", false, {-1000}, false, false},
    {"Enemy crashed!", true, {500}, true, false},
    {"Enemy destroyed!", true, {1000, 1500, 2000}, true, false},
};

// A block passing or a pickup taken in the same frame adds its own few points.
constexpr int kSameFrameSlack = 150;

void ExpectAsTheRulesSay(const Announced& a, bool scored) {
    if (!a.seen) return;
    SCOPED_TRACE(testing::Message() << "message at frame " << a.frame << ": \"" << a.text << "\"");
    auto meaning = std::find_if(kMeanings.begin(), kMeanings.end(),
                                [&](const Meaning& m) { return a.text == m.text; });
    ASSERT_NE(meaning, kMeanings.end()) << "not a message of the enemy";
    EXPECT_EQ(a.green, meaning->green);
    EXPECT_EQ(a.red, !meaning->green);
    EXPECT_EQ(a.explosion, meaning->explosion);
    EXPECT_EQ(a.arrival, meaning->arrival);
    if (!a.scoreChange) return;
    if (!scored) {
        EXPECT_EQ(*a.scoreChange, 0);
        return;
    }
    EXPECT_TRUE(std::any_of(
        meaning->points.begin(), meaning->points.end(),
        [&](int points) { return std::abs(*a.scoreChange - points) <= kSameFrameSlack; }))
        << "score change " << *a.scoreChange;
}

std::string Taps(const std::string& element, double from, double every, double until) {
    std::string script;
    for (double t = from; t <= until; t += every)
        script += std::to_string(t) + " tap-ui " + element + "\n";
    return script;
}

TEST(Combat, AHardUnlimitedRunMeetsItsFirstEnemyOnTheFirstPhysicsTick) {
    Replays hard(With(&Flight::autopilot, false));
    // At 60 frames a second the first frame is too short for a physics step of 0.02 s.
    nlohmann::json first = hard.Run(1);
    EXPECT_EQ(first["run"]["speed"], 55.0);
    EXPECT_EQ(TextOf(first, kMessage), "");
    nlohmann::json second = hard.Run(2);
    EXPECT_GT(second["run"]["speed"].get<double>(), 55.0) << "one physics step of growth";
    EXPECT_EQ(TextOf(second, kMessage), kArrival);
    EXPECT_TRUE(SoundAt(hard.Events(), 2, "enemy_arrive", "EnemyCarrier/Enemy"));

    Flight normalFlight = With(&Flight::difficulty, std::string("Normal"));
    normalFlight.autopilot = false;
    Replays normal(normalFlight);
    normal.Run(2);
    EXPECT_FALSE(SoundAt(normal.Events(), 2, "enemy_arrive", "EnemyCarrier/Enemy"));
}

// Runs in which the player's own bonus ends the enemy's stays.
struct Bonus {
    const char* name;
    Flight flight;
    double seconds;
    const char* outcome;  // what the bonus must bring about at least once
    int points;           // in a scored run
};

void PrintTo(const Bonus& b, std::ostream* os) {
    *os << b.name;
}

class CombatBonusTest : public testing::TestWithParam<Bonus> {};

TEST_P(CombatBonusTest, EveryMessageShowsAndScoresAsTheRulesSay) {
    const Bonus& b = GetParam();
    const bool scored = b.flight.scene != "Race_TestAircraft";
    const std::vector<Announced> messages = Messages(b.flight, static_cast<int>(b.seconds * 60.0));
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.front().text, kArrival);
    for (const Announced& a : messages)
        ExpectAsTheRulesSay(a, scored);
    auto outcome = std::find_if(messages.begin(), messages.end(),
                                [&](const Announced& a) { return a.text == b.outcome; });
    ASSERT_NE(outcome, messages.end()) << b.outcome;
    ASSERT_TRUE(outcome->scoreChange);
    if (scored) {
        EXPECT_NEAR(*outcome->scoreChange, b.points, kSameFrameSlack);
    }
}

Flight Armed(const char* scene, const char* plane, int rank, const char* bonus,
             std::string script) {
    Flight flight;
    flight.scene = scene;
    flight.plane = plane;
    flight.rank = rank;
    flight.bonus = bonus;
    flight.script = std::move(script);
    // The menu's set-up flies every test flight on Normal.
    if (flight.scene == "Race_TestAircraft") flight.difficulty = "Normal";
    return flight;
}

INSTANTIATE_TEST_SUITE_P(
    Bonuses, CombatBonusTest,
    testing::Values(
        // Two boosts, each once the last has run its course, push the enemy past.
        Bonus{"Boosts",
              Armed("Race_Unlimited", "GeeBeeR1", 2, "Boost",
                    Taps("Boost.Booster()", 4.5, 3.5, 14.0)),
              16.0, "Enemy overtaked!", 1000},
        Bonus{"MachineGun",
              Armed("Race_Unlimited", "SpitfireMk1", 4, "Machinegun",
                    Taps("Weapon.Fire()", 4.5, 3.0, 12.0)),
              14.0, "Enemy destroyed!", 1000},
        // The button answers only while the missile is locked on.
        Bonus{"HomingMissile",
              Armed("Race_Unlimited", "GlosterMeteor", 7, "HomingMissile",
                    Taps("Weapon.Fire()", 4.2, 0.25, 12.0)),
              14.0, "Enemy destroyed!", 1500},
        Bonus{
            "Laser",
            Armed("Race_Unlimited", "Mirage3", 10, "Laser", Taps("Weapon.Fire()", 4.5, 10.0, 4.5)),
            11.0, "Enemy destroyed!", 2000},
        Bonus{"TestFlightBoosts",
              Armed("Race_TestAircraft", "GeeBeeR1", 2, "Boost",
                    Taps("Boost.Booster()", 4.1, 3.15, 7.3)),
              9.0, "Enemy overtaked!", 0},
        Bonus{"TestFlightMissile",
              Armed("Race_TestAircraft", "Mig15", 8, "HomingMissile",
                    Taps("Weapon.Fire()", 4.1, 0.25, 6.0)),
              7.0, "Enemy destroyed!", 0}),
    [](const testing::TestParamInfo<Bonus>& info) { return std::string(info.param.name); });

// Without a bonus the enemy leaves by the track's own doing: boost pickups push it past,
// brake pickups let it flee, the scenery crashes it. Among a few seeds each one comes, each
// announced and scored as the rules say. The seeds fly side by side.
TEST(Combat, UnarmedRunsSeeTheEnemyOvertakenLostAndCrashed) {
    constexpr int kSeeds = 20;
    struct Seed {
        std::unique_ptr<Replays> replays;
        std::vector<Announced> departures;  // the messages other than arrivals, as seen
    };
    std::vector<std::future<Seed>> flights;
    for (int seed = 1; seed <= kSeeds; ++seed) {
        flights.push_back(std::async(std::launch::async, [seed] {
            Seed s{std::make_unique<Replays>(With(&Flight::seed, seed)), {}};
            for (Announced& a : Announcements(*s.replays, 20 * 60)) {
                if (a.arrival) continue;
                Look(*s.replays, a, false);
                s.departures.push_back(a);
            }
            return s;
        }));
    }
    std::vector<std::string> missing = {"Enemy overtaked!", "Oh no!\nThe enemy has fled!",
                                        "Enemy crashed!"};
    for (int i = 0; i < kSeeds; ++i) {
        SCOPED_TRACE(testing::Message() << "seed " << i + 1);
        Seed s = flights[static_cast<size_t>(i)].get();
        for (Announced& a : s.departures) {
            ExpectAsTheRulesSay(a, true);
            if (std::find(missing.begin(), missing.end(), a.text) == missing.end()) continue;
            Look(*s.replays, a, true);
            ExpectAsTheRulesSay(a, true);
            std::erase(missing, a.text);
        }
    }
    EXPECT_TRUE(missing.empty()) << "never seen: " << testing::PrintToString(missing);
}

TEST(Combat, ATestFlightShowsTheArrivalsSecondLineAndKeepsNoScore) {
    Replays flight(With(&Flight::scene, std::string("Race_TestAircraft")));
    nlohmann::json dump = flight.Run(3 * 60);
    EXPECT_EQ(TextOf(dump, kMessage), "Destroy or overtake it!");
    EXPECT_EQ(dump["run"]["score"], 0);
}

TEST(Combat, DistanceAndTimerRunsCarryNoWeapon) {
    for (const char* scene : {"Race_Distance", "Race_Timer"}) {
        SCOPED_TRACE(scene);
        Replays run(Armed(scene, "SpitfireMk1", 4, "Machinegun", ""));
        nlohmann::json dump = run.Run(30);
        for (const char* control :
             {"FireButton", "BoostButton", "BonusUses", "BonusHover", "EnemyMessage"}) {
            EXPECT_EQ(Element(dump, std::string("Canvas/UI/InGame/") + control), nullptr)
                << control;
        }
        EXPECT_NE(Element(dump, "Canvas/UI/InGame/Speedometer"), nullptr) << "the display is up";
    }
    // A boost serves in every run.
    Replays boosted(Armed("Race_Distance", "GeeBeeR1", 2, "Boost", ""));
    const nlohmann::json dump = boosted.Run(30);
    const nlohmann::json* button = Element(dump, "Canvas/UI/InGame/BoostButton");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ((*button)["interactable"], true);
    EXPECT_EQ((*button)["action"], "Boost.Booster()");
}

TEST(Combat, PressingTheBonusButtonsDoesNotSteer) {
    Flight flight =
        Armed("Race_Unlimited", "GeeBeeR1", 2, "Boost", Taps("Boost.Booster()", 0.2, 0.1, 1.0));
    flight.autopilot = false;
    // Touch steering: a press on the screen's right half would slide the aircraft right.
    flight.controllerMode = 0;
    Replays run(flight);
    nlohmann::json dump = run.Run(70);
    EXPECT_EQ(TextOf(dump, "Canvas/UI/InGame/BonusUses"), "49");
    EXPECT_EQ(dump["camera"]["position"][0], 0.0);
}

}  // namespace
