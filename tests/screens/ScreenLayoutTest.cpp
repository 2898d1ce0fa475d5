// Every screen of the game, every stage of the starter tutorial and every page of the end of a
// run, laid out by the real binary at the shapes of real devices and windows, checked from its
// --dump: nothing leaves the screen's safe area, every text fits its rect, no two visible
// elements partly overlap, and the aircraft on show and the explosion lie clear of controls
// and texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "tests/scenarios/Game.h"
#include "tests/screens/LayoutFaults.h"

namespace {

// Sizes are in pixels. The four insets default to zero, which means the interface may use the
// whole screen.
struct Shape {
    const char* name;
    int width, height;
    int top = 0, right = 0, bottom = 0, left = 0;  // what the notch and the home bar cover
};

// WholeScreenCases picks entries 0 and 5 by index, for a screen with insets and a landscape one,
// so a change of order here changes what it covers.
const Shape kShapes[] = {
    {"TallPhone1080x2340", 1080, 2340, 110, 0, 63, 0},
    {"TallPhone1170x2532", 1170, 2532, 141, 0, 102, 0},
    {"SmallPhone360x640", 360, 640},
    {"TabletPortrait1536x2048", 1536, 2048},
    {"TabletLandscape2048x1536", 2048, 1536},
    {"LandscapeWindow900x600", 900, 600},
};

using Keys = std::vector<std::vector<std::string>>;

// Each entry is a key, a type and a value, handed in that order to the binary's "save set"
// command. The other key sets below build on this one, so it must be defined before them: globals
// in one file are initialised from top to bottom.
const Keys kReturning = {{"AlreadyPlay", "int", "1"},
                         {"Coins", "int", "3000"},
                         {"Level", "int", "2"},
                         {"Xp", "float", "100"},
                         {"Plane", "string", "SpowithF1Camel"},
                         {"SpeedCur", "float", "4.5"},
                         {"ReactivityCur", "float", "6"},
                         {"Difficulty", "string", "Normal"},
                         {"DistanceLevel", "int", "1"},
                         {"TimerLevel", "int", "1"},
                         {"NbBonus_Plane(0)", "int", "3"}};

// Where the game stands when the dump is taken.
struct Screen {
    // Becomes part of the test's name, so it must be unique in its list and hold only letters,
    // digits and underscores.
    std::string name;
    const char* scene;
    // An empty list leaves the save as a new Game has it, which the tutorial cases use for a first
    // launch.
    Keys keys;
    // Controls tapped a second apart (the menu's slides last less).
    std::vector<std::string> taps;
    // Taps anywhere, a fifth of a second apart from 0.5 s: the tutorial's stages.
    int tapsAnywhere = 0;
    // Used as given only when there are no named taps and no end page; otherwise DumpOf works out
    // the length itself.
    double seconds = 0;  // how long the game runs after the taps
    bool autopilot = false;
    // -1 means no end page is wanted. 0 is the page that shows first, so it needs no tap, and each
    // higher number takes one tap more.
    int endPage = -1;   // a page of the end-of-run panel, reached by taps after the run ends
    std::string key{};  // a key pressed a second before the dump
    std::string tapAfterEnd{};  // a control tapped on that page, a fifth of a second before
};

// The additions go last and are therefore written last. Both callers' sets stay unchanged, as the
// first is taken by value.
Keys With(Keys keys, const Keys& more) {
    keys.insert(keys.end(), more.begin(), more.end());
    return keys;
}

// The taps that lead from the main menu to the choice of maps; Then adds further taps for the
// screens behind it.
const std::vector<std::string> kToMaps = {"PlayButton", "PlayUnlimited", "DifficultyNormal"};
std::vector<std::string> Then(std::vector<std::string> taps, const std::vector<std::string>& more) {
    taps.insert(taps.end(), more.begin(), more.end());
    return taps;
}

const Keys kUnlimited =
    With(kReturning, {{"GameMode", "int", "0"}, {"LoadLevel", "string", "Race_Unlimited"}});
// An easy target, 300 to do with a chrono of 60, so that the autopilot can win. kDistanceLost asks
// for 100000 with a chrono of 2, which ends the run early and unmet.
const Keys kDistanceWon = With(kReturning, {{"GameMode", "int", "1"},
                                            {"LoadLevel", "string", "Race_Distance"},
                                            {"SetChrono", "int", "60"},
                                            {"DistanceToDo", "int", "300"},
                                            {"XpReward", "int", "105"},
                                            {"CoinsReward", "int", "900"}});
const Keys kDistanceLost = With(kReturning, {{"GameMode", "int", "1"},
                                             {"LoadLevel", "string", "Race_Distance"},
                                             {"SetChrono", "int", "2"},
                                             {"DistanceToDo", "int", "100000"}});
const Keys kTestFlight = With(kReturning, {{"GameMode", "int", "3"},
                                           {"LoadLevel", "string", "Race_TestAircraft"},
                                           {"TryPlane", "string", "SpowithF1Camel"}});

// Rows fill Screen's fields in order, so a row must spell out each field before the last one it
// sets. "Paused" gives -1 for endPage only to reach the key "P".
std::vector<Screen> Screens() {
    std::vector<Screen> s = {
        {"MainMenu", "Menu", kReturning, {}, 0, 1.5},
        {"Records", "Menu", kReturning, {"ScoresButton"}},
        {"Shop", "Menu", kReturning, {"ShopButton"}},
        {"RewardVideo", "Menu", kReturning, {"ShopButton", "ShopRewardButton"}},
        {"Sound", "Menu", kReturning, {"SoundButton"}},
        {"HangarOwned", "Menu", kReturning, {"HangarButton"}},
        {"HangarForSale", "Menu", kReturning, {"HangarButton", "MenuPlane.Next()"}},
        {"HangarLocked",
         "Menu",
         kReturning,
         {"HangarButton", "MenuPlane.Next()", "MenuPlane.Next()", "MenuPlane.Next()",
          "MenuPlane.Next()", "MenuPlane.Next()"}},
        {"Paint", "Menu", kReturning, {"HangarButton", "HangarPaint"}},
        {"PaintForSale",
         "Menu",
         kReturning,
         {"HangarButton", "HangarPaint", "MenuPlane.NextTexture()"}},
        {"Upgrades", "Menu", kReturning, {"HangarButton", "HangarUpgrade"}},
        {"Play", "Menu", kReturning, {"PlayButton"}},
        {"DistanceLevel", "Menu", kReturning, {"PlayButton", "PlayDistance"}},
        {"TimerLevel", "Menu", kReturning, {"PlayButton", "PlayTimer"}},
        {"Difficulty", "Menu", kReturning, {"PlayButton", "PlayUnlimited"}},
        {"MapsLocked", "Menu", kReturning, kToMaps},
        {"MapsBought", "Menu", With(kReturning, {{"AllMapsUnlock", "int", "1"}}), kToMaps},
        {"TimeOfDay", "Menu", kReturning, Then(kToMaps, {"Map0"})},
        {"Steering", "Menu", kReturning, Then(kToMaps, {"Map0", "DaytimeDay"})},
        {"Loading", "LoadingScreen", kUnlimited, {}, 0, 0.02},
        {"Run", "Race_Unlimited", kUnlimited, {}, 0, 4.0, true},
        {"Paused", "Race_Unlimited", kUnlimited, {}, 0, 4.0, true, -1, "P"},
        {"RunOverOutcome", "Race_Unlimited", kUnlimited, {}, 0, 0, false, 0},
        {"RunOverRewards", "Race_Unlimited", kUnlimited, {}, 0, 0, false, 1},
        {"RunOverNextRun", "Race_Unlimited", kUnlimited, {}, 0, 0, false, 2},
        {"DistanceWonOutcome", "Race_Distance", kDistanceWon, {}, 0, 0, true, 0},
        {"DistanceWonRewards", "Race_Distance", kDistanceWon, {}, 0, 0, true, 1},
        {"DistanceWonNextRun", "Race_Distance", kDistanceWon, {}, 0, 0, true, 2},
        {"DistanceLostOutcome", "Race_Distance", kDistanceLost, {}, 0, 0, true, 0},
        {"TestFlightOver", "Race_TestAircraft", kTestFlight, {}, 0, 0, true, 0},
    };
    // The first launch: the welcome, then a stage per element of the main menu.
    for (int stage = 0; stage < 10; ++stage)
        s.push_back({fmt::format("TutorialStage{}", stage), "Menu", {}, {}, stage, 0.3});
    // The result has 40 screens, 30 from the table and 10 tutorial stages. Stage n is reached by n
    // taps anywhere, so stage 0 is the welcome before any tap.
    return s;
}

struct Case {
    Shape shape;
    Screen screen;
};

// Without this GoogleTest would print the parameter's raw bytes in a failure.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.shape.name << " " << c.screen.name;
}

// Pairs each shape with each screen, which gives 6 x 40 = 240 tests, and each of them starts the
// binary at least once.
std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (const Shape& shape : kShapes)
        for (const Screen& screen : Screens())
            cases.push_back({shape, screen});
    return cases;
}

// Holds the arguments that the probe flight and the final run must share, so that both fly the
// same run: seed, scene, screen size, insets and autopilot. The caller adds the length, the script
// and the event file. The dump path comes from the Game passed in, so the two runs do not write to
// the same one.
std::vector<std::string> Common(const Game& game, const Case& c) {
    std::vector<std::string> args = {"--headless",
                                     "--seed",
                                     "5",
                                     "--scene",
                                     c.screen.scene,
                                     "--screen",
                                     fmt::format("{}x{}", c.shape.width, c.shape.height)};
    const Shape& s = c.shape;
    // The insets go in the order top, right, bottom, left. A shape without insets leaves the
    // option out altogether.
    if (s.top + s.right + s.bottom + s.left > 0)
        args.insert(args.end(),
                    {"--safe-area", fmt::format("{},{},{},{}", s.top, s.right, s.bottom, s.left)});
    if (c.screen.autopilot) args.push_back("--autopilot");
    args.insert(args.end(), {"--dump", game.Dump()});
    return args;
}

// When the run ends: the panel credits the XP, or the test flight's aircraft explodes.
std::optional<double> EndTime(const Game& game) {
    // Takes the first event that matches. The XP event marks the end of ordinary runs; a test
    // flight is recognised by its explosion sound instead.
    for (const nlohmann::json& e : game.ReadEvents()) {
        if ((e["event"] == "store" && e["key"] == "Xp") ||
            (e["event"] == "sound" && e["source"] == "PlayerRig/Explosion/ExplosionSound"))
            return e["time"].get<double>();
    }
    // An empty result means that no end was recorded, and DumpOf then fails the test instead of
    // guessing a time.
    return std::nullopt;
}

// Plays the case's screen through the binary and reads its dump.
void DumpOf(const Case& c, nlohmann::json& dump) {
    const Shape& shape = c.shape;
    Game game;
    for (const auto& k : c.screen.keys) {
        // Every key is stored by a run of the binary of its own, and all of them must be in the
        // save before the scene is started below.
        Game::Result r = game.Run({"save", "set", k[0], k[1], k[2]});
        ASSERT_EQ(r.exitCode, 0) << r.output;
    }
    // Collects one command per line, each beginning with the time in seconds at which it is due.
    std::string script;
    double seconds = c.screen.seconds;
    for (size_t i = 0; i < c.screen.taps.size(); ++i)
        script += fmt::format("{} tap-ui {}\n", 1.0 + static_cast<double>(i), c.screen.taps[i]);
    // Leaves 1.5 seconds after the last tap for the screen to settle. Three taps fall at 1, 2 and
    // 3 seconds, and the run ends at 4.5.
    if (!c.screen.taps.empty()) seconds = static_cast<double>(c.screen.taps.size()) + 1.5;
    for (int i = 0; i < c.screen.tapsAnywhere; ++i)
        script += fmt::format("{} tap {} {}\n", 0.5 + 0.2 * i, shape.width / 2, shape.height / 2);
    // Tutorial stage 3 taps at 0.5, 0.7 and 0.9 seconds and runs for 0.3 + 0.5 + 0.6 = 1.4
    // seconds, so the dump comes half a second after the last tap.
    seconds += c.screen.tapsAnywhere > 0 ? 0.5 + 0.2 * c.screen.tapsAnywhere : 0.0;
    // Counted back from the end, so it must follow the sums above. For "Paused" the run lasts 4
    // seconds and the key goes down at 3.
    if (!c.screen.key.empty()) script += fmt::format("{} key {}\n", seconds - 1.0, c.screen.key);
    if (c.screen.endPage >= 0) {
        // The same set-up and seed fly the same run: a first flight tells when it ends.
        Game probe;
        // The probe has a save of its own, so it needs the same keys; other keys could give a
        // different run and a different end time.
        for (const auto& k : c.screen.keys)
            ASSERT_EQ(probe.Run({"save", "set", k[0], k[1], k[2]}).exitCode, 0);
        std::vector<std::string> args = Common(probe, c);
        // The probe gets no input script, since its only purpose is to record events. Sixty
        // seconds is the longest a run may take to end.
        args.insert(args.end(), {"--seconds", "60", "--events", probe.Events()});
        Game::Result r = probe.Run(args);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        const std::optional<double> ended = EndTime(probe);
        ASSERT_TRUE(ended) << "the run did not end within a minute";
        // Past the panel's delay a tap turns each page.
        for (int page = 0; page < c.screen.endPage; ++page)
            script += fmt::format("{} tap {} {}\n", *ended + 1.2 + 0.2 * page, shape.width / 2,
                                  shape.height / 10);
        // Replaces any earlier length. For a run that ends at 20 seconds, page 2 is reached by
        // taps at 21.2 and 21.4, and the dump is taken at 22.0. The last page tap always lies 0.6
        // seconds before this time.
        seconds = *ended + 1.6 + 0.2 * c.screen.endPage;
        if (!c.screen.tapAfterEnd.empty()) {
            // The tap falls where the dump would have been, and the run goes on for 0.2 seconds to
            // show its effect, such as a fade that has begun but not yet changed the scene.
            script += fmt::format("{} tap-ui {}\n", seconds, c.screen.tapAfterEnd);
            seconds += 0.2;
        }
    }
    std::vector<std::string> args = Common(game, c);
    args.insert(args.end(), {"--seconds", fmt::format("{}", seconds)});
    if (!script.empty()) args.insert(args.end(), {"--input", game.Script(script)});
    Game::Result r = game.Run(args);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    dump = game.ReadDump();
    // A tap or a run's end may have led to another scene, and its layout would then be checked
    // under the wrong name.
    ASSERT_EQ(dump["scene"], c.screen.scene);
}

class ScreenLayout : public testing::TestWithParam<Case> {};

TEST_P(ScreenLayout, KeepsInsideTheScreenWithNothingPartlyOverlapping) {
    const Case& c = GetParam();
    const Shape& shape = c.shape;
    nlohmann::json dump;
    // An ASSERT inside DumpOf only returns from DumpOf. This wrapper ends the test too, before it
    // reads a dump that was never filled.
    ASSERT_NO_FATAL_FAILURE(DumpOf(c, dump));

    // Box has y up from the bottom, so the bottom inset becomes the lower edge and the top inset
    // is taken off the height. TallPhone1080x2340 gives (0,63)-(1080,2230).
    const screens::Box area{static_cast<double>(shape.left), static_cast<double>(shape.bottom),
                            static_cast<double>(shape.width - shape.right),
                            static_cast<double>(shape.height - shape.top)};
    // The two path parts select the aircraft on show and the explosion; other models in the scene
    // may lie behind controls.
    const std::vector<std::string> faults =
        screens::LayoutFaults(dump, area, {"/MenuPlane_", "/Explosion/"});
    std::string all;
    for (const std::string& f : faults)
        all += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << faults.size() << " layout faults:" << all;
}

// Joins with an underscore because GoogleTest rejects spaces in test names, which PrintTo above is
// free to use.
std::string CaseName(const testing::TestParamInfo<Case>& info) {
    return std::string(info.param.shape.name) + "_" + info.param.screen.name;
}

INSTANTIATE_TEST_SUITE_P(EveryShape, ScreenLayout, testing::ValuesIn(Cases()), CaseName);

// A screen with covers over the whole of it, and the names their paths end with: together
// their rects must span the screen, the notch's and home bar's bands and a window's side bands
// included.
struct CoverCase {
    // The same type as in the layout table, so DumpOf brings the game to this point in the same
    // way.
    Screen screen;
    std::vector<std::string> covers;
};

// Tutorial stage 2 lists four veils because no single one has to fill the screen there; the test
// joins their rects before it checks the edges. The last case turns to page 2 of the end panel and
// taps "MenuBtn", to catch the fade while the run's scene is still loaded.
std::vector<CoverCase> CoverCases() {
    const std::vector<std::string> veils = {"VeilBelow", "VeilAbove", "VeilLeft", "VeilRight"};
    return {
        {{"TutorialWelcome", "Menu", {}, {}, 0, 0.3}, {"TutorielStarterVeil"}},
        {{"TutorialStage2", "Menu", {}, {}, 2, 0.3}, veils},
        {{"RunStart", "Race_Unlimited", kUnlimited, {}, 0, 0.02}, {"BlackScreen"}},
        {{"Paused", "Race_Unlimited", kUnlimited, {}, 0, 4.0, true, -1, "P"}, {"PauseShade"}},
        {{"LeavingForTheMenu", "Race_Unlimited", kUnlimited, {}, 0, 0, false, 2, {}, "MenuBtn"},
         {"FadeOut"}},
    };
}

struct WholeScreenCase {
    Shape shape;
    CoverCase cover;
};

class WholeScreenCover : public testing::TestWithParam<WholeScreenCase> {};

TEST_P(WholeScreenCover, SpansTheScreenPastTheInterfaceArea) {
    const WholeScreenCase& c = GetParam();
    nlohmann::json dump;
    ASSERT_NO_FATAL_FAILURE(DumpOf({c.shape, c.cover.screen}, dump));
    std::optional<screens::Box> spanned;
    for (const nlohmann::json& e : dump["elements"]) {
        const std::string& path = e["path"].get_ref<const std::string&>();
        // Matches the end of the path, so a cover is found wherever it sits in the hierarchy.
        if (std::none_of(c.cover.covers.begin(), c.cover.covers.end(),
                         [&](const std::string& name) { return path.ends_with(name); }))
            continue;
        const double x = e["rect"]["x"], y = e["rect"]["y"];
        const screens::Box b{x, y, x + e["rect"]["width"].get<double>(),
                             y + e["rect"]["height"].get<double>()};
        if (!spanned) spanned = b;
        // Grows the box to hold each match. The first match is joined with itself, which changes
        // nothing.
        spanned = screens::Box{std::min(spanned->left, b.left), std::min(spanned->bottom, b.bottom),
                               std::max(spanned->right, b.right), std::max(spanned->top, b.top)};
    }
    // Without a match there is no box to read, so a renamed cover fails here with a clear message.
    ASSERT_TRUE(spanned) << "no cover in the dump";
    EXPECT_NEAR(spanned->left, 0.0, 0.5);
    EXPECT_NEAR(spanned->bottom, 0.0, 0.5);
    // Compared with the full width and height, not with the area inside the insets, to within half
    // a pixel.
    EXPECT_NEAR(spanned->right, c.shape.width, 0.5);
    EXPECT_NEAR(spanned->top, c.shape.height, 0.5);
}

// Two shapes and five covers make ten tests: the tall phone for the bands of its notch and home
// bar, the 900x600 window for its side bands.
std::vector<WholeScreenCase> WholeScreenCases() {
    std::vector<WholeScreenCase> cases;
    for (const Shape& shape : {kShapes[0], kShapes[5]})
        for (const CoverCase& cover : CoverCases())
            cases.push_back({shape, cover});
    return cases;
}

void PrintTo(const WholeScreenCase& c, std::ostream* os) {
    *os << c.shape.name << " " << c.cover.screen.name;
}

INSTANTIATE_TEST_SUITE_P(NotchedAndLandscape, WholeScreenCover,
                         testing::ValuesIn(WholeScreenCases()),
                         [](const testing::TestParamInfo<WholeScreenCase>& info) {
                             // Must differ for each case, which holds because the shape names and
                             // the cover screens' names are each unique.
                             return std::string(info.param.shape.name) + "_" +
                                    info.param.cover.screen.name;
                         });

}  // namespace
