/*
 * Drives the run's chrono through a simulated run and checks its start value, its count, its text
 * and what happens when it reaches zero. A test writes the settings to the store, calls Build,
 * which starts the run from them, then advances frames of a chosen length. The time lives in the
 * static Chronos::TimerValue, so a test that needs a particular time sets it after Build, as the
 * start overwrites it. The end of a run is read from Player's static flags and from which of the
 * game group and the end panel is active.
 */
#include <gtest/gtest.h>

#include "RunWorld.h"

using game::Chronos;
using game::Player;
using run_test::DisplayOnly;
using run_test::RunWorld;
using run_test::WorldSetup;

namespace {

// Hard takes 10 seconds from a Distance run (60 to 50) and adds 10 to a Timer run (30 to 40), so
// it is harder in both. The test flight has 20 seconds whatever is stored, and an Unlimited run
// starts from 0.
TEST(Chronos, StartValueByModeAndDifficulty) {
    struct Case {
        int mode;
        bool writeChrono;
        int setChrono;
        const char* difficulty;
        float start;
    };
    const Case cases[] = {
        {1, true, 60, "Normal", 60.0f}, {1, true, 60, "Hard", 50.0f}, {1, true, 60, "", 60.0f},
        {2, true, 30, "Normal", 30.0f}, {2, true, 30, "Hard", 40.0f}, {2, true, 30, "Easy", 30.0f},
        {3, true, 99, "Hard", 20.0f},   {0, true, 60, "Hard", 0.0f},  {2, false, 0, "Hard", 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", " << c.difficulty);
        RunWorld w({1080, 1920}, false);
        w.store.SetInt("GameMode", c.mode);
        // Left unwritten in the last case, where the missing value counts as 0 and Hard alone
        // gives the 10 seconds.
        if (c.writeChrono) w.store.SetInt("SetChrono", c.setChrono);
        w.store.SetString("Difficulty", c.difficulty);
        w.Build(DisplayOnly());  // a first frame of no time
        EXPECT_EQ(Chronos::TimerValue, c.start);
    }
}

TEST(Chronos, ADistanceRunShows59FromItsFirstFrame) {
    RunWorld w;
    w.store.SetInt("GameMode", 1);
    // The first frame already counts: 60 - 1/60 is about 59.98, and the text drops the fraction,
    // so "60" is not seen.
    w.Build(DisplayOnly(), 1.0f / 60.0f);
    EXPECT_EQ(w.chronoTxt->GetText(), "59");
    EXPECT_LT(Chronos::TimerValue, 60.0f);
}

TEST(Chronos, UnlimitedCountsUpWithoutEnd) {
    RunWorld w;
    w.store.SetInt("GameMode", 0);
    w.Build(DisplayOnly());
    // Quarters are exact in binary, so ten of them make 2.5 without drift; the text shows the
    // whole seconds passed, not the rounded value.
    w.Frames(10, 0.25f);
    EXPECT_FLOAT_EQ(Chronos::TimerValue, 2.5f);
    EXPECT_EQ(w.chronoTxt->GetText(), "02");
    EXPECT_FALSE(Player::Dead());
}

// Quarter-second frames from one second: at 0 on the fourth frame, at the end on the fifth.
TEST(Chronos, ACountDownAtZeroEndsTheRunByMode) {
    struct Case {
        int mode;
        bool dead;
        bool win;
    };
    const Case cases[] = {
        {1, true, false},   // Distance: lost
        {2, false, true},   // Timer: won
        {3, false, false},  // test flight: over, the aircraft not marked dead
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode);
        RunWorld w;
        w.store.SetInt("GameMode", c.mode);
        w.store.SetInt("SetChrono", 1);
        w.store.SetString("Difficulty", "Normal");
        w.Build(DisplayOnly());
        // Set by hand because the test flight does not take its time from SetChrono.
        Chronos::TimerValue = 1.0f;
        w.Frames(4, 0.25f);
        EXPECT_EQ(Chronos::TimerValue, 0.0f);
        // Reaching zero and ending the run are separate steps: the frame that brings the chrono to
        // 0 leaves the run going, and the next one finds it at 0 and ends it.
        EXPECT_FALSE(w.endGame->ActiveSelf());
        w.Frame(0.25f);
        EXPECT_EQ(Chronos::TimerValue, 0.0f);
        EXPECT_EQ(w.chronoTxt->GetText(), "00");
        EXPECT_EQ(Player::Dead(), c.dead);
        EXPECT_EQ(Player::Win(), c.win);
        EXPECT_EQ(Player::Speed(), 0.0f);
        EXPECT_TRUE(w.endGame->ActiveSelf());
        EXPECT_FALSE(w.gameGroup->ActiveSelf());
    }
}

// The chrono stops with the run however it ended: a Timer run won, a test flight over, a
// Distance run won by its distance (whose count-down would otherwise go on behind the panel).
TEST(Chronos, StopsWhenTheRunEndsWithoutACrash) {
    for (int mode : {2, 3}) {
        SCOPED_TRACE(testing::Message() << "mode " << mode);
        RunWorld w;
        w.store.SetInt("GameMode", mode);
        w.Build(DisplayOnly());
        Chronos::TimerValue = 0.0f;
        w.Frame();
        ASSERT_TRUE(w.endGame->ActiveSelf());
        EXPECT_TRUE(Player::RunOver());
        // A fresh time after the end shows whether the chrono still runs: had it gone on, five
        // frames would have lowered the 4 seconds and rewritten the text.
        Chronos::TimerValue = 4.0f;
        w.Frames(5);
        EXPECT_EQ(Chronos::TimerValue, 4.0f);
        EXPECT_EQ(w.chronoTxt->GetText(), "00");
    }
}

// The chrono ends a run through the player. With none wired to it, 0.1 seconds less a quarter is
// still held at 0, but nobody is marked dead and the end panel stays hidden.
TEST(Chronos, WithoutThePlayerACountDownOnlyStopsAtZero) {
    WorldSetup layout = DisplayOnly();
    layout.chronoPlayer = false;
    RunWorld w;
    w.store.SetInt("GameMode", 1);
    w.Build(layout);
    Chronos::TimerValue = 0.1f;
    w.Frames(5, 0.25f);
    EXPECT_EQ(Chronos::TimerValue, 0.0f);
    EXPECT_FALSE(Player::Dead());
    EXPECT_FALSE(w.endGame->ActiveSelf());
}

// One mode that counts up and one that counts down, as death must stop both.
TEST(Chronos, StandsStillWhileThePlayerIsDead) {
    for (int mode : {0, 1}) {
        RunWorld w;
        w.store.SetInt("GameMode", mode);
        w.Build(DisplayOnly());
        w.Frames(3, 0.25f);
        const float value = Chronos::TimerValue;
        const std::string shown = w.chronoTxt->GetText();
        Player::SetDead(true);
        // Moves the value away from the text on screen, so the checks below catch a count that
        // goes on as well as a text that is redrawn.
        Chronos::TimerValue += 3.0f;
        w.Frames(8, 0.25f);
        EXPECT_EQ(Chronos::TimerValue, value + 3.0f) << "mode " << mode;
        EXPECT_EQ(w.chronoTxt->GetText(), shown) << "mode " << mode;
    }
}

TEST(Chronos, ModifyTimeAnnouncesTheChangeAndNeverGoesBelowZero) {
    const glm::vec4 green{0, 1, 0, 1};
    const glm::vec4 red{1, 0, 0, 1};
    struct Case {
        float start;
        float change;
        float after;
        const char* message;
        glm::vec4 colour;
    };
    // Where the count-down ends the run against the player (Distance, test flight), added
    // time is the good news; elsewhere removed time is.
    const Case cases[] = {
        {3.2f, -5.0f, 0.0f, "-5", green},  {10.0f, -5.0f, 5.0f, "-5", green},
        {10.0f, 15.0f, 25.0f, "+15", red}, {10.0f, 2.5f, 12.5f, "+2.5", red},
        {10.0f, 0.0f, 10.0f, "0", green},
    };
    auto swapped = [&](glm::vec4 colour) { return colour == green ? red : green; };
    for (int mode : {0, 1, 2, 3}) {
        RunWorld w;
        w.store.SetInt("GameMode", mode);
        w.Build(DisplayOnly());
        const bool endsAgainst = mode == 1 || mode == 3;
        // Taken by copy, since the colour may be swapped for the mode while the table is used
        // again for the next one.
        for (Case c : cases) {
            if (endsAgainst) c.colour = swapped(c.colour);
            SCOPED_TRACE(testing::Message() << "mode " << mode << ", " << c.message);
            Chronos::TimerValue = c.start;
            Chronos::ModifyTime(c.change);
            EXPECT_FLOAT_EQ(Chronos::TimerValue, c.after);
            EXPECT_EQ(w.infoChrono->GetText(), c.message);
            EXPECT_EQ(w.infoChrono->Colour(), c.colour);
        }
    }
}

}  // namespace

namespace {

TEST(Chronos, ADistanceRunWonByItsDistanceIsNotLostWhenTheChronoRunsOut) {
    RunWorld w;
    w.store.SetInt("GameMode", 1);
    w.Build(DisplayOnly());
    Player::SetWin(true);
    // Less than one frame's worth of time: if the chrono still ran after the win, the first
    // quarter second would use it up and mark the aircraft dead.
    Chronos::TimerValue = 0.1f;
    w.Frames(4, 0.25f);
    EXPECT_EQ(Chronos::TimerValue, 0.1f);
    EXPECT_FALSE(Player::Dead());
    EXPECT_TRUE(Player::Win());
}

}  // namespace
