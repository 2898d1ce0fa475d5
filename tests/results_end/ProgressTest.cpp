// What a run's end turns into progress: XP, coins, the level played, and the controls the
// pilot level then allows.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Object.h"
#include "tests/results_end/EndWorld.h"

namespace {

using end_test::EndWorld;
using game::GameMode;

// One finished run and what it must leave behind. The XP and coins are the amounts gained, not the
// totals in the store.
struct RunEnd {
    const char* name;
    GameMode mode;
    int level;  // the Distance or Timer level played
    const char* difficulty;
    bool dead;
    int score;
    int xp;
    int coins;
    // The stored level of the mode played, one higher after a win and unchanged after a loss.
    // Unlimited has no such level, so the value is not checked there.
    int levelAfter;
    const char* banner;  // "" when the banners stay hidden
};

void PrintTo(const RunEnd& c, std::ostream* os) {
    *os << c.name;
}

class RewardAndLevel : public testing::TestWithParam<RunEnd> {};

TEST_P(RewardAndLevel, AreCreditedOnceWhenThePanelShows) {
    const RunEnd& c = GetParam();
    EndWorld w;
    w.SetUp(c.mode, c.level, c.difficulty);
    w.Start();
    // Set between Start and End: the constructor zeroes the score, and the panel turns it into
    // rewards when it opens.
    game::Score::m_score = c.score;
    w.End(c.dead);
    // The panel stays open for another second, so a reward credited again in a later frame would
    // show in the totals.
    w.Run(1.0f);

    // Level 10 needs 3000 XP: no reward here raises it.
    EXPECT_EQ(w.store.GetFloat("Xp"), static_cast<float>(c.xp));
    EXPECT_EQ(w.store.GetInt("Level"), 10);
    EXPECT_EQ(w.store.GetInt("Coins"), 250 + c.coins);
    EXPECT_EQ(w.store.GetInt("TotalCoins"), 250 + c.coins);
    EXPECT_EQ(w.coins->GetText(), std::to_string(250 + c.coins));
    // The wallet announces a gain only when there is one; a run that earns nothing leaves the line
    // empty.
    EXPECT_EQ(w.coinsInfo->GetText(),
              c.coins > 0 ? "You just won +" + std::to_string(c.coins) + "!" : "");
    EXPECT_EQ(w.bucks->GetText(), "7");
    if (c.mode == GameMode::Distance) {
        EXPECT_EQ(w.store.GetInt("DistanceLevel"), c.levelAfter);
    }
    if (c.mode == GameMode::Timer) {
        EXPECT_EQ(w.store.GetInt("TimerLevel"), c.levelAfter);
    }

    const std::string banner = c.banner;
    // The outcome is taken from the expected banner. An Unlimited run has none, so it counts as
    // not won and keeps its replay control.
    const bool won = banner.starts_with("CONGRATULATIONS");
    EXPECT_EQ(w.winBanner->GetObject().ActiveSelf(), won);
    EXPECT_EQ(w.looseBanner->GetObject().ActiveSelf(), banner.starts_with("OH NO"));
    if (!banner.empty()) {
        EXPECT_EQ((won ? w.winBanner : w.looseBanner)->GetText(), banner);
    }
    // Only a won level hides the replay.
    EXPECT_EQ(w.restart->ActiveSelf(), !won);
}

// Unlimited pays a twentieth of the score in XP and a fiftieth in coins: 2000 gives 100 and 40, on
// Hard as well. A won level pays 105 XP and 900 coins times its number, whole for Normal and a
// tenth more for Hard: level 3 gives 315 and 2700, or 346 (from 346.5, fraction dropped) and 2970.
// A lost level pays nothing.
INSTANTIATE_TEST_SUITE_P(
    EachMode, RewardAndLevel,
    testing::Values(
        RunEnd{"UnlimitedNormal", GameMode::Unlimited, 0, "Normal", true, 2000, 100, 40, 0, ""},
        RunEnd{"UnlimitedHard", GameMode::Unlimited, 0, "Hard", true, 2000, 100, 40, 0, ""},
        RunEnd{"UnlimitedAtTheCap", GameMode::Unlimited, 0, "Normal", true, 30000, 1500, 600, 0,
               ""},
        RunEnd{"UnlimitedNoScore", GameMode::Unlimited, 0, "Normal", true, 0, 0, 0, 0, ""},
        RunEnd{"DistanceWonNormal", GameMode::Distance, 3, "Normal", false, 900, 315, 2700, 4,
               "CONGRATULATIONS!\nLevel 3 complete!"},
        RunEnd{"DistanceWonHard", GameMode::Distance, 3, "Hard", false, 900, 346, 2970, 4,
               "CONGRATULATIONS!\nLevel 3 complete!"},
        RunEnd{"DistanceLost", GameMode::Distance, 3, "Normal", true, 900, 0, 0, 3,
               "OH NO!\nYou have failed the level 3"},
        RunEnd{"TimerWonNormal", GameMode::Timer, 2, "Normal", false, 400, 210, 1800, 3,
               "CONGRATULATIONS!\nLevel 2 complete!"},
        RunEnd{"TimerWonHard", GameMode::Timer, 2, "Hard", false, 400, 231, 1980, 3,
               "CONGRATULATIONS!\nLevel 2 complete!"},
        RunEnd{"TimerLostHard", GameMode::Timer, 2, "Hard", true, 400, 0, 0, 2,
               "OH NO!\nYou have failed the level 2"}),
    [](const testing::TestParamInfo<RunEnd>& info) { return std::string(info.param.name); });

TEST(NextLevel, IsOfferedWhenThePilotLevelReachedAfterTheRunAllowsIt) {
    struct Case {
        int pilotLevel;
        float xp;  // towards the next pilot level before the run
        int pilotLevelAfter;
        bool offered;
    };
    // Distance level 3 won on Normal: 315 XP, and level 4 next.
    for (const Case& c : {Case{3, 650.0f, 4, true}, Case{3, 500.0f, 3, false},
                          Case{4, 0.0f, 4, true}, Case{2, 300.0f, 3, false}}) {
        EndWorld w;
        // Overrides the level 10 of the constructor, which would allow every level in this test.
        w.store.SetInt("Level", c.pilotLevel);
        w.store.SetFloat("Xp", c.xp);
        w.SetUp(GameMode::Distance, 3);
        w.Start();
        w.End(false);
        EXPECT_EQ(w.store.GetInt("Level"), c.pilotLevelAfter) << c.pilotLevel << " " << c.xp;
        EXPECT_EQ(w.next->ActiveSelf(), c.offered) << c.pilotLevel << " " << c.xp;
        // The replay stays hidden after a win even when the next level is not offered.
        EXPECT_FALSE(w.restart->ActiveSelf());
        if (c.offered) {
            EXPECT_EQ(w.nextTxt->GetText(), "PLAY LEVEL 4");
        }
    }
}

TEST(NextLevel, IsNeverOfferedAfterALostLevel) {
    EndWorld w;
    w.SetUp(GameMode::Timer, 2);
    w.Start();
    // Switched on before the end, so the check proves that the panel hides it and not merely that
    // it was never shown.
    w.next->SetActive(true);  // whatever the scene showed
    w.End(true);
    EXPECT_FALSE(w.next->ActiveSelf());
    EXPECT_TRUE(w.restart->ActiveSelf());
}

TEST(ModeControls, AreLockedUntilThePilotLevelReachesTheModeLevelAndCountTheLevelsOpen) {
    // What one control must show. When updated is false the panel leaves the control as the scene
    // laid it: usable, unlocked and without a badge.
    struct Side {
        bool updated;
        bool locked;
        const char* badge;
    };
    struct Case {
        GameMode mode;
        int pilotLevel;
        int distanceLevel;
        int timerLevel;
        Side distance;
        Side timer;
    };
    const Side untouched{false, false, ""};
    // A mode opens once the pilot level reaches its level, and the badge counts the levels from
    // there up to the pilot's, both included: pilot 5 and Timer 3 give 5 - 3 + 1 = 3, equal levels
    // give 1, and Timer 6 stays locked. The control of the mode just played is left untouched;
    // after an Unlimited run both are updated.
    for (const Case& c : {
             Case{GameMode::Distance, 5, 1, 3, untouched, {true, false, "3"}},
             Case{GameMode::Distance, 5, 1, 6, untouched, {true, true, ""}},
             Case{GameMode::Distance, 5, 9, 5, untouched, {true, false, "1"}},
             Case{GameMode::Timer, 1, 2, 1, {true, true, ""}, untouched},
             Case{GameMode::Timer, 7, 2, 1, {true, false, "6"}, untouched},
             Case{GameMode::Unlimited, 5, 2, 5, {true, false, "4"}, {true, false, "1"}},
             Case{GameMode::Unlimited, 5, 6, 6, {true, true, ""}, {true, true, ""}},
         }) {
        EndWorld w;
        w.store.SetInt("Level", c.pilotLevel);
        // SetUp stores a level for one mode at most, so both keys are written again below to fix
        // the pair the case describes.
        w.SetUp(c.mode, c.mode == GameMode::Timer ? c.timerLevel : c.distanceLevel);
        w.store.SetInt("DistanceLevel", c.distanceLevel);
        w.store.SetInt("TimerLevel", c.timerLevel);
        w.Start();
        w.End(true);  // a lost run earns nothing, so the pilot level stays
        const auto check = [&](const char* which, engine::Button& control, engine::Text& badge,
                               const Side& side) {
            SCOPED_TRACE(std::string(which) + " control, mode " +
                         std::to_string(static_cast<int>(c.mode)) + ", pilot level " +
                         std::to_string(c.pilotLevel));
            EXPECT_EQ(control.Interactable(), !side.locked);
            // Child 1 is the lock marker, following the order in which ModeControl creates the
            // children.
            EXPECT_EQ(control.GetObject().Child(1)->ActiveSelf(), side.locked);
            // The text sits below the badge object, and it is that parent which is shown or
            // hidden.
            EXPECT_EQ(badge.GetObject().Parent()->ActiveSelf(), side.updated && !side.locked);
            EXPECT_EQ(badge.GetText(), side.badge);
        };
        check("Distance", *w.distanceBtn, *w.distanceBadge, c.distance);
        check("Timer", *w.timerBtn, *w.timerBadge, c.timer);
    }
}

TEST(Records, AnUnlimitedPanelShowsTheRunAndTheStoredBests) {
    EndWorld w;
    w.SetUp(GameMode::Unlimited, 0);
    // Both bests are above what the run reaches, so the panel has to show them unchanged next to
    // the run's own values.
    w.store.SetInt("Highscore", 3200);
    w.store.SetFloat("Unlimited_BestTime", 90.75f);
    w.Start();
    game::Score::m_score = 2000;
    // Times are shown in whole seconds with the fraction dropped, not rounded: 83.9 reads 83 and
    // the best of 90.75 reads 90.
    game::Chronos::TimerValue = 83.9f;
    w.End(true);
    EXPECT_EQ(w.score->GetText(), "Score : 2000");
    EXPECT_EQ(w.highscore->GetText(), "Highscore : 3200");
    EXPECT_EQ(w.chrono->GetText(), "Chrono : 83");
    EXPECT_EQ(w.bestChrono->GetText(), "Best Chrono : 90");
}

TEST(Records, ALevelPanelLeavesThemAsTheSceneHasThem) {
    EndWorld w;
    w.SetUp(GameMode::Distance, 2);
    w.Start();
    game::Score::m_score = 2000;
    w.End(false);
    // The scene lays these texts empty, so anything in them would have been written by the panel.
    for (engine::Text* text : {w.score, w.highscore, w.chrono, w.bestChrono})
        EXPECT_EQ(text->GetText(), "") << text->GetObject().Name();
}

TEST(Records, AreCreditedOnlyOnceHoweverOftenTheRunAsksForThePanel) {
    EndWorld w;
    w.SetUp(GameMode::Timer, 2);
    w.Start();
    w.End(false);
    // A won Timer run keeps asking for its end while the chrono stands at zero.
    for (int i = 0; i < 5; ++i) {
        // The panel is already active, so asking again must not run its started hook a second
        // time. Another credit would push the XP above 210 and the Timer level beyond 3.
        w.panel->SetActive(true);
        w.Frame();
    }
    EXPECT_EQ(w.store.GetFloat("Xp"), 210.0f);
    EXPECT_EQ(w.store.GetInt("Coins"), 250 + 1800);
    EXPECT_EQ(w.store.GetInt("TimerLevel"), 3);
}

}  // namespace
