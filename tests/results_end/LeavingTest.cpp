// The panel's controls: what each writes, and the fade to black that leaves for the loading
// screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/Object.h"
#include "tests/results_end/EndWorld.h"

namespace {

using end_test::EndWorld;
using end_test::kFrame;
using game::GameMode;

// Keeps the load itself as the last entry and drops what is recorded after it. Without a load the
// whole list comes back, so a comparison that expects the loading screen fails and shows what
// happened instead.
std::vector<std::string> EventsUpToTheLoad(const EndWorld& w) {
    auto load = std::find(w.events.begin(), w.events.end(), "scene LoadingScreen");
    return {w.events.begin(), load == w.events.end() ? load : load + 1};
}

// A Distance level 3 won, the Timer at level 2, the last page reached.
void WonDistanceLevel3(EndWorld& w, end_test::Layout layout = {}) {
    // SetUp writes only the Distance level, so the Timer level is set separately. Both come before
    // Start, as the panel reads them when it opens.
    w.SetUp(GameMode::Distance, 3);
    w.store.SetInt("TimerLevel", 2);
    w.Start(layout);
    w.End(false);
    // Gets past the first second, in which taps are refused. The two taps then lead from page 0 to
    // page 2.
    w.Run(1.0f);
    w.Tap();
    w.Tap();
    // Forgets the rewards, the level change and the page sounds, so a test sees only what its own
    // control causes.
    w.events.clear();
    w.played.clear();
}

// One control of the panel: the call that presses it and what must follow. An empty list of writes
// means that the control only fades out.
struct Control {
    const char* name;
    std::function<void(game::EndGame&)> press;
    std::vector<std::string> writes;  // in order, before the loading screen
    const char* loadLevel;            // what the loading screen will load
};

// GoogleTest finds this by argument-dependent lookup and prints the name of a failing case instead
// of its raw bytes.
void PrintTo(const Control& c, std::ostream* os) {
    *os << c.name;
}

class Controls : public testing::TestWithParam<Control> {};

TEST_P(Controls, WriteTheNextRunFirstThenFadeToTheLoadingScreen) {
    const Control& c = GetParam();
    EndWorld w;
    WonDistanceLevel3(w);
    c.press(*w.end);
    // The leaving sound lasts 2 seconds by default, so this outlasts the fade, and the extra
    // frames leave room for the load.
    w.Run(2.0f);
    w.Frames(2);

    std::vector<std::string> expected = c.writes;
    expected.push_back("scene LoadingScreen");
    EXPECT_EQ(EventsUpToTheLoad(w), expected);
    EXPECT_EQ(w.store.GetString("LoadLevel"), c.loadLevel);
    // The leaving sound must be the only clip: a control makes no page sound on top of it.
    EXPECT_EQ(w.PlayedClips(), std::vector<std::string>{"leave"});
}

// The rewards grow by 105 XP and 900 coins a level: Distance level 4 promises 420 and 3600, Timer
// level 2 promises 210 and 1800. Restart writes nothing, since SetUp already stored
// "Race_Distance" and the run's values still stand. NextLevel leaves "LoadLevel" alone for the
// same reason, while ChangeMode writes it before the set-up of the new run.
INSTANTIATE_TEST_SUITE_P(
    EachControl, Controls,
    testing::Values(Control{"Restart", [](game::EndGame& e) { e.Restart(); }, {}, "Race_Distance"},
                    // The win advanced "DistanceLevel" to 4: the next level is set up from it.
                    Control{"NextLevel",
                            [](game::EndGame& e) { e.NextLevel(); },
                            {"GameMode=1", "SetChrono=60", "DistanceToDo=2702", "XpReward=420",
                             "CoinsReward=3600"},
                            "Race_Distance"},
                    Control{"ChangeModeTimer",
                            [](game::EndGame& e) { e.ChangeMode("Race_Timer"); },
                            {"LoadLevel=Race_Timer", "GameMode=2", "SetChrono=36", "XpReward=210",
                             "CoinsReward=1800"},
                            "Race_Timer"},
                    Control{"ChangeModeDistance",
                            [](game::EndGame& e) { e.ChangeMode("Race_Distance"); },
                            {"LoadLevel=Race_Distance", "GameMode=1", "SetChrono=60",
                             "DistanceToDo=2702", "XpReward=420", "CoinsReward=3600"},
                            "Race_Distance"},
                    Control{"ChangeModeUnlimited",
                            [](game::EndGame& e) { e.ChangeMode("Race_Unlimited"); },
                            {"LoadLevel=Race_Unlimited", "GameMode=0"},
                            "Race_Unlimited"},
                    // The menu is written last, as the fade ends.
                    Control{
                        "Menu", [](game::EndGame& e) { e.Menu(); }, {"LoadLevel=Menu"}, "Menu"}),
    [](const testing::TestParamInfo<Control>& info) { return std::string(info.param.name); });

TEST(Controls, AnUnknownModeIsSaidInTheLogAndOnlyNamedForTheLoadingScreen) {
    EndWorld w;
    WonDistanceLevel3(w);
    w.end->ChangeMode("Race_Moon");
    w.Run(2.0f);
    w.Frames(2);
    EXPECT_EQ(EventsUpToTheLoad(w),
              (std::vector<std::string>{"LoadLevel=Race_Moon", "scene LoadingScreen"}));
    EXPECT_NE(std::find(w.log.begin(), w.log.end(), "Wrong level name"), w.log.end());
    // Still the Distance mode that SetUp wrote: an unknown name sets up no run.
    EXPECT_EQ(w.store.GetInt("GameMode"), 1);
}

TEST(Controls, TheFirstChoiceStandsWhileTheFadeRuns) {
    EndWorld w;
    WonDistanceLevel3(w);
    w.end->Restart();
    // About a quarter of the 2-second fade, so every call below arrives while it is running.
    w.Run(0.5f);
    w.end->Menu();
    w.end->ChangeMode("Race_Timer");
    w.end->NextLevel();
    w.end->ChangeDifficulty();
    w.Tap();
    w.Run(2.0f);
    // Restart writes nothing itself, so any entry before the load would come from one of the later
    // calls.
    EXPECT_EQ(EventsUpToTheLoad(w), std::vector<std::string>{"scene LoadingScreen"});
    EXPECT_EQ(w.store.GetString("LoadLevel"), "Race_Distance");
    EXPECT_EQ(w.store.GetString("Difficulty"), "Normal");
    EXPECT_EQ(w.PlayedClips(), std::vector<std::string>{"leave"});
}

// The parameter is the length of the leaving sound in seconds.
class Fade : public testing::TestWithParam<float> {};

TEST_P(Fade, DarkensForTheLengthOfTheLeavingSound) {
    const float length = GetParam();
    EndWorld w;
    end_test::Layout layout;
    layout.leaveSeconds = length;
    WonDistanceLevel3(w, layout);
    EXPECT_FALSE(w.cover->GetObject().ActiveSelf());

    const float start = w.engine->GetTime().RunningTime();
    w.end->Menu();
    // The cover comes on within the call itself, before another frame has run.
    EXPECT_TRUE(w.cover->GetObject().ActiveSelf());
    float halfway = -1.0f;
    // The limit of 10 seconds ends the loop if the loading screen never comes, so the checks below
    // fail instead of the test hanging.
    while (!w.Loaded("LoadingScreen") && w.engine->GetTime().RunningTime() - start < 10.0f) {
        const float elapsed = w.engine->GetTime().RunningTime() - start;
        // Takes the alpha once, in the first frame at or past the middle. The cover belongs to the
        // run scene, so it is read only while that scene has not been replaced.
        if (!w.Loaded("LoadingScreen") && halfway < 0.0f && elapsed >= length / 2.0f)
            halfway = w.cover->Colour().a;
        // Half a frame of slack keeps the float sum of the frames from deciding whether the last
        // frame counts as early.
        if (elapsed < length - kFrame / 2.0f) {
            EXPECT_NE(w.store.GetString("LoadLevel"), "Menu") << "at " << elapsed << " s";
        }
        w.Frame();
    }
    const float took = w.engine->GetTime().RunningTime() - start;
    EXPECT_GE(took, length);
    EXPECT_LE(took, length + 3.0f * kFrame);
    // The alpha rises by kFrame / length a frame, so the tolerance is two frames of fading: about
    // 0.067 for half a second, about 0.017 for two seconds.
    EXPECT_NEAR(halfway, 0.5f, 2.0f * kFrame / length);
    EXPECT_EQ(w.store.GetString("LoadLevel"), "Menu");
}

INSTANTIATE_TEST_SUITE_P(LeavingSounds, Fade, testing::Values(0.5f, 1.0f, 2.0f));

TEST(Fade, BlacksOutAtOnceForALeavingSoundWithoutLength) {
    EndWorld w;
    end_test::Layout layout;
    layout.leaveSeconds = 0.0f;
    WonDistanceLevel3(w, layout);
    w.end->Menu();
    w.Frames(2);
    EXPECT_TRUE(w.Loaded("LoadingScreen")) << "a fade that divides by a length of 0 never ends";
}

TEST(Fade, IsSilentWithSoundEffectsOffAndLastsAsLong) {
    EndWorld w;
    // Set before the world is started, so the whole run is played with effects off.
    w.store.SetInt("AllGameSounds", 0);
    WonDistanceLevel3(w);
    w.end->Restart();
    // Run adds a frame, so this is 115 frames, about 1.92 seconds, and still short of the 2-second
    // fade. The 7 and 2 frames that follow bring it to 124, about 2.07 seconds.
    w.Run(1.9f);
    EXPECT_FALSE(w.Loaded("LoadingScreen"));
    w.Run(0.1f);
    w.Frames(2);
    EXPECT_TRUE(w.Loaded("LoadingScreen"));
    EXPECT_TRUE(w.played.empty());
}

TEST(Difficulty, TogglesBetweenNormalAndHardForTheNextRun) {
    struct Case {
        const char* stored;
        const char* toggled;  // nullptr: nothing is written
        const char* label;
        glm::vec4 colour;  // of a toggled label; any other keeps its own
    };
    const glm::vec4 white{1, 1, 1, 1};
    const glm::vec4 red{1, 0, 0, 1};
    // Only "Normal" and "Hard" have a counterpart. Any other stored value, such as "Easy", is
    // neither replaced nor shown, and the label keeps the text the scene gave it.
    for (const Case& c :
         {Case{"Normal", "Hard", "DIFFICULTY\nHARD", red},
          Case{"Hard", "Normal", "DIFFICULTY\nNORMAL", white},
          Case{"", nullptr, "DIFFICULTY", white}, Case{"Easy", nullptr, "DIFFICULTY", white}}) {
        EndWorld w;
        w.SetUp(GameMode::Unlimited, 0, c.stored);
        w.Start();
        w.End(true);
        w.events.clear();
        // Read after the panel has opened, so the comparison covers the press alone.
        const glm::vec4 before = w.difficulty->Colour();
        w.end->ChangeDifficulty();
        if (c.toggled) {
            EXPECT_EQ(w.events, std::vector<std::string>{"Difficulty=" + std::string(c.toggled)});
        } else {
            EXPECT_TRUE(w.events.empty()) << c.stored;
        }
        EXPECT_EQ(w.difficulty->GetText(), c.label) << c.stored;
        EXPECT_EQ(w.difficulty->Colour(), c.toggled ? c.colour : before) << c.stored;
        // Changing the difficulty stays on the panel; it does not start the fade.
        EXPECT_FALSE(w.Loaded("LoadingScreen"));
    }
}

// Opening the panel adds the stored difficulty to the label without toggling it.
TEST(Difficulty, IsShownAsStoredWhenThePanelOpens) {
    for (const char* stored : {"Normal", "Hard"}) {
        EndWorld w;
        w.SetUp(GameMode::Timer, 1, stored);
        w.Start();
        w.End(true);
        EXPECT_EQ(w.difficulty->GetText(), std::string("DIFFICULTY\n") +
                                               (std::string(stored) == "Hard" ? "HARD" : "NORMAL"));
    }
}

}  // namespace
