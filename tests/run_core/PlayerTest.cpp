/*
 * Runs the aircraft through simulated frames and checks how a run starts, what contacts do to it,
 * how it ends and which records it keeps. A test fills the store, calls Build to start the run,
 * then sets the static speed, score and chrono it needs, since the start gives them values of its
 * own. Touch puts an object with a tag on the aircraft, but the contact acts in the next frame's
 * physics tick, so a Frame must follow before anything is checked. Speed changes go on over many
 * frames, and their tests sample the speed and the camera's field of view along the way.
 */
#include <gtest/gtest.h>

#include "RunWorld.h"

using game::Chronos;
using game::Player;
using game::Score;
using run_test::DisplayOnly;
using run_test::kStep;
using run_test::RunWorld;
using run_test::WorldSetup;

namespace {

// Must match the logged text exactly, since the test counts the log entries by it.
constexpr const char* kUnknownDifficulty = "Difficulty unknowned, Speed set to 39";

// Unlimited and Timer runs take their speed from the difficulty: 55 for Hard, otherwise 39.
// Distance runs and test flights compute it from an ability as (ability + 27) x 1.23, so 4.5 gives
// 38.745 and 100 gives 156.21.
TEST(Player, StartSpeedByModeAndAbility) {
    struct Case {
        int mode;
        const char* difficulty;
        float speedCur;
        float trySpeedCur;
        float speed;
        bool complains;
    };
    const Case cases[] = {
        {0, "Normal", 50.0f, 50.0f, 39.0f, false},   {0, "Hard", 50.0f, 50.0f, 55.0f, false},
        {2, "Normal", 50.0f, 50.0f, 39.0f, false},   {2, "Hard", 50.0f, 50.0f, 55.0f, false},
        {0, "", 50.0f, 50.0f, 39.0f, true},          {2, "hard", 50.0f, 50.0f, 39.0f, true},
        {1, "Hard", 4.5f, 100.0f, 38.745f, false},   {1, "Normal", 100.0f, 4.5f, 156.21f, false},
        {3, "Normal", 100.0f, 4.5f, 38.745f, false}, {3, "", 4.5f, 100.0f, 156.21f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", \"" << c.difficulty << "\", "
                                        << c.speedCur << "/" << c.trySpeedCur);
        RunWorld w;
        w.store.SetInt("GameMode", c.mode);
        w.store.SetString("Difficulty", c.difficulty);
        w.store.SetFloat("SpeedCur", c.speedCur);
        w.store.SetFloat("TrySpeedCur", c.trySpeedCur);
        w.Build(DisplayOnly());
        EXPECT_FLOAT_EQ(Player::Speed(), c.speed);
        EXPECT_EQ(w.LogCount(kUnknownDifficulty) > 0, c.complains);
    }
}

TEST(Player, StartSetsTheRunUp) {
    // These flags are static and outlive a run, so they are set before the world is built to prove
    // that the start clears what an earlier run left behind.
    Player::SetDead(true);
    Player::SetWin(true);
    RunWorld w;
    w.Build(DisplayOnly());
    // The start creates the model as the aircraft's first child; the tests below rely on finding
    // it there.
    ASSERT_FALSE(w.playerObject->Children().empty());
    const engine::Object& model = *w.playerObject->Children()[0];
    EXPECT_EQ(model.Name(), "Model_X");
    EXPECT_EQ(model.GetTransform().LocalScale(), glm::vec3(3.0f));
    EXPECT_EQ(w.rig->GetTransform().Position(), glm::vec3(0.0f, 1.5f, 6.0f));
    EXPECT_FALSE(Player::Dead());
    EXPECT_FALSE(Player::Win());
    EXPECT_EQ(w.debug->GetText(), "");
}

TEST(Player, ATestFlightFliesTheAircraftOnTrial) {
    RunWorld w;
    w.RegisterAircraft("Trial");
    w.store.SetInt("GameMode", 3);
    // A test flight reads its aircraft from TryPlane, while the other modes use Plane.
    w.store.SetString("TryPlane", "Trial");
    w.Build(DisplayOnly());
    EXPECT_EQ(w.playerObject->Children()[0]->Name(), "Model_Trial");
}

TEST(Player, AnUnknownAircraftNamesItsAssetPath) {
    RunWorld w;
    w.store.SetString("Plane", "Nowhere");
    try {
        // The layout names no first aircraft to fall back on, so the missing model must stop the
        // build with the path that was looked for.
        w.Build(DisplayOnly());
        FAIL() << "an aircraft without a model was accepted";
    } catch (const engine::AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("Planes/InGame/Plane_Nowhere"), std::string::npos)
            << e.what();
    }
}

// A store naming no aircraft that exists flies the hangar's first one and says so.
TEST(Player, AnEmptyOrUnknownAircraftFliesTheFirstOne) {
    for (int mode : {0, 3}) {
        for (const char* name : {"", "Nowhere"}) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << ", \"" << name << "\"");
            RunWorld w;
            w.store.SetInt("GameMode", mode);
            // Only the key that the mode reads gets the bad name, so the fallback is tested for
            // both keys.
            w.store.SetString(mode == 3 ? "TryPlane" : "Plane", name);
            WorldSetup layout = DisplayOnly();
            // Gives the start an aircraft to fall back on, where the test above had an exception
            // instead.
            layout.firstPlane = "X";
            w.Build(layout);
            EXPECT_EQ(w.playerObject->Children()[0]->Name(), "Model_X");
            EXPECT_EQ(w.LogCount(std::string("No aircraft named \"") + name + "\" to fly: X flies"),
                      1);
        }
    }
}

TEST(Player, SoundEffectsFollowTheSwitch) {
    for (int on : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "AllGameSounds " << on);
        RunWorld w;
        w.store.SetInt("AllGameSounds", on);
        w.Build(DisplayOnly());
        w.Frame();
        const engine::Object& model = *w.playerObject->Children()[0];
        // With the switch off the model gets no AudioSource at all, rather than a silent one.
        EXPECT_EQ(model.GetComponent<engine::AudioSource>() != nullptr, on == 1);
        w.Touch("BonusScore");
        w.Frame();
        // The name after the @ is the path of the object that plays: the sound comes from the
        // aircraft, not from the pickup.
        EXPECT_EQ(w.played, on ? std::vector<std::string>{"BonusScore@Rig/Player"}
                               : std::vector<std::string>{});
    }
}

TEST(Player, ADestroyedAircraftsEngineFallsSilent) {
    RunWorld w;
    w.store.SetInt("AllGameSounds", 1);
    w.store.SetInt("GameMode", 0);
    w.Build(DisplayOnly());
    auto& drone = *w.playerObject->Children()[0]->GetComponent<engine::AudioSource>();
    drone.SetClip(&w.bonusSound);
    // Looped so that the clip cannot simply run out; only the crash can then explain the silence.
    drone.SetLoop(true);
    drone.Play();
    w.Frame();
    ASSERT_TRUE(drone.IsPlaying());
    w.Touch("Environment");
    w.Frame();
    ASSERT_TRUE(Player::Dead());
    EXPECT_FALSE(drone.IsPlaying());
}

TEST(Player, PickupsChangeScoreAndChronoByMode) {
    struct Case {
        int mode;
        const char* tag;
        int score;          // from 1000
        float chrono;       // change of the chrono besides the frame's own count
        const char* sound;  // "" for none
    };
    // The green clock helps and the red one hurts in every mode: a Timer count-down runs to
    // the win, a Distance one to the loss; the Unlimited chrono is the time flown and a test
    // flight lasts its 20 seconds.
    const Case cases[] = {
        {0, "BonusScore", 1500, 0.0f, "BonusScore"}, {0, "BonusTime", 1100, 0.0f, "BonusTime"},
        {0, "MalusTime", 900, 0.0f, "MalusTime"},    {0, "BonusBoost", 1100, 0.0f, "BonusBoost"},
        {0, "MalusBrake", 900, 0.0f, "MalusBrake"},  {0, "Decoration", 1000, 0.0f, ""},
        {2, "BonusScore", 1500, 0.0f, "BonusScore"}, {2, "BonusTime", 1000, -5.0f, "BonusTime"},
        {2, "MalusTime", 1000, 15.0f, "MalusTime"},  {2, "BonusBoost", 1000, 0.0f, "BonusBoost"},
        {1, "BonusScore", 1500, 0.0f, "BonusScore"}, {1, "MalusBrake", 1000, 0.0f, "MalusBrake"},
        {1, "BonusTime", 1000, 5.0f, "BonusTime"},   {1, "MalusTime", 1000, -15.0f, "MalusTime"},
        {3, "BonusScore", 1000, 0.0f, "BonusScore"}, {3, "BonusTime", 1000, 0.0f, "BonusTime"},
        {3, "MalusTime", 1000, 0.0f, "MalusTime"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", " << c.tag);
        RunWorld w;
        w.store.SetInt("GameMode", c.mode);
        w.Build(DisplayOnly());
        // Well above zero, so that a loss of points or of 15 seconds shows in full and is not cut
        // off at 0.
        Score::m_score = 1000;
        Chronos::TimerValue = 30.0f;
        w.Touch(c.tag);
        w.Frame();
        // The frame that meets the pickup also counts its own time, upwards in an Unlimited run
        // and downwards elsewhere. A green clock in a Timer run thus leaves 30 - 5 - kStep.
        const float counted = c.mode == 0 ? kStep : -kStep;
        EXPECT_EQ(Score::m_score, c.score);
        EXPECT_NEAR(Chronos::TimerValue, 30.0f + c.chrono + counted, 1e-4f);
        std::vector<std::string> sounds;
        if (*c.sound) sounds.push_back(std::string(c.sound) + "@Rig/Player");
        EXPECT_EQ(w.played, sounds);
        EXPECT_FALSE(Player::Dead());
    }
}

TEST(Player, APickupActsOncePerEntry) {
    RunWorld w;
    w.Build(DisplayOnly());
    engine::Object& pickup = w.Touch("BonusScore");
    // The pickup stays on the aircraft for ten frames and still pays its 500 once.
    w.Frames(10);
    EXPECT_EQ(Score::m_score, 500);
    pickup.GetTransform().SetPosition({50.0f, 0.0f, 0.0f});
    // This frame lets the physics see the aircraft leave the pickup. Without it the return would
    // be part of the same contact and pay nothing.
    w.Frame();
    pickup.GetTransform().SetPosition(w.playerObject->GetTransform().Position());
    w.Frame();
    EXPECT_EQ(Score::m_score, 1000);
}

TEST(Player, ObstaclesAndTheEnemyEndTheRun) {
    struct Case {
        int mode;
        const char* tag;
        bool dead;
    };
    // In a test flight a crash stops the aircraft and opens the end panel like any other, but does
    // not mark it dead.
    const Case cases[] = {
        {0, "Environment", true},  {1, "Environment", true}, {2, "Environment", true},
        {3, "Environment", false}, {0, "Enemy", true},       {3, "Enemy", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", " << c.tag);
        RunWorld w;
        w.store.SetInt("GameMode", c.mode);
        w.Build(DisplayOnly());
        w.Touch(c.tag);
        w.Frame();
        EXPECT_EQ(Player::Dead(), c.dead);
        EXPECT_EQ(Player::Speed(), 0.0f);
        EXPECT_FALSE(w.gameGroup->ActiveSelf());
        EXPECT_TRUE(w.endGame->ActiveSelf());
    }
}

TEST(Player, OnlyCrashesActWhileAContactStays) {
    RunWorld w;
    w.store.SetInt("GameMode", 3);  // a test flight: each crash ends the flight again
    w.Build(DisplayOnly());
    w.Touch("BonusTime");
    w.Touch("Environment");
    w.Frame();
    ASSERT_TRUE(w.endGame->ActiveSelf());
    const float chrono = Chronos::TimerValue;
    for (int tick = 0; tick < 3; ++tick) {
        // Undoes what the last crash did, so each pass can see the wall, still in contact, end the
        // flight again. Pickups act on entry alone, walls on every tick they are touched.
        w.gameGroup->SetActive(true);
        Player::SetSpeed(30.0f);
        w.Frame();
        EXPECT_EQ(Player::Speed(), 0.0f);
        EXPECT_FALSE(w.gameGroup->ActiveSelf());
    }
    // The chrono stopped with the flight, and the time pickup that stayed under the
    // aircraft changed it no more.
    EXPECT_EQ(Chronos::TimerValue, chrono);
}

TEST(Player, ASecondCrashChangesNothing) {
    RunWorld w;
    w.store.SetInt("GameMode", 0);
    w.Build(DisplayOnly());
    Chronos::TimerValue = 12.0f;
    Player::SetSpeed(60.0f);
    engine::Object& wall = w.Touch("Environment");
    w.Frame();
    ASSERT_TRUE(Player::Dead());
    // Takes the wall away for a frame, so the second one below arrives as a new contact.
    wall.GetTransform().SetPosition({50.0f, 0.0f, 0.0f});
    w.Frame();
    w.gameGroup->SetActive(true);
    w.endGame->SetActive(false);
    // Values that would beat the records just stored. If the second crash were handled, they would
    // be saved, the speed would drop to 0 and the game group would be hidden again.
    Score::m_score = 9000;
    Chronos::TimerValue = 99.0f;
    Player::SetSpeed(90.0f);
    w.Touch("Environment");
    w.Frame();
    EXPECT_EQ(w.store.GetFloat("Unlimited_BestTime"), 12.0f);
    EXPECT_EQ(w.store.GetFloat("SpeedMax"), 60.0f);
    // The score was still 0 at the first crash, so 0 shows that the later 9000 was not saved.
    EXPECT_EQ(w.store.GetInt("Highscore"), 0);
    EXPECT_EQ(Player::Speed(), 90.0f);
    EXPECT_TRUE(w.gameGroup->ActiveSelf());
}

// Time, speed and score are compared with their records one by one. A record must be beaten, not
// just equalled: in the last case a score of 0 against 0 leaves the highscore marker hidden.
TEST(Player, AnUnlimitedCrashKeepsTheRecordsItBeats) {
    struct Case {
        float bestTime;
        float chrono;
        float speedMax;
        float speed;
        int highscore;
        int score;
        float bestAfter;
        float speedMaxAfter;
        int highscoreAfter;
    };
    const Case cases[] = {
        {10.0f, 12.3f, 40.0f, 60.0f, 100, 250, 12.3f, 60.0f, 250},
        {20.0f, 12.3f, 70.0f, 60.0f, 300, 250, 20.0f, 70.0f, 300},
        {0.0f, 5.0f, 0.0f, 39.0f, 0, 0, 5.0f, 39.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "chrono " << c.chrono << " over " << c.bestTime);
        RunWorld w;
        w.store.SetInt("GameMode", 0);
        w.store.SetFloat("Unlimited_BestTime", c.bestTime);
        w.store.SetFloat("SpeedMax", c.speedMax);
        w.store.SetInt("Highscore", c.highscore);
        w.Build(DisplayOnly());
        Chronos::TimerValue = c.chrono;
        Player::SetSpeed(c.speed);
        Score::m_score = c.score;
        w.Touch("Environment");
        w.Frame();
        // Exactly the chrono set above, without the frame's own time: the crash is handled before
        // the chrono counts, and a dead aircraft stops it.
        EXPECT_EQ(w.store.GetFloat("Unlimited_BestTime"), c.bestAfter);
        EXPECT_EQ(w.newBestChrono->ActiveSelf(), c.bestAfter != c.bestTime);
        EXPECT_EQ(w.store.GetFloat("SpeedMax"), c.speedMaxAfter);
        EXPECT_EQ(w.store.GetInt("Highscore"), c.highscoreAfter);
        EXPECT_EQ(w.newHighscore->ActiveSelf(), c.highscoreAfter != c.highscore);
    }
}

TEST(Player, OtherCrashesKeepOnlyTheHighscore) {
    for (int mode : {1, 2}) {
        SCOPED_TRACE(testing::Message() << "mode " << mode);
        RunWorld w;
        w.store.SetInt("GameMode", mode);
        w.Build(DisplayOnly());
        Chronos::TimerValue = 12.3f;
        Player::SetSpeed(60.0f);
        Score::m_score = 250;
        w.Touch("Environment");
        w.Frame();
        // The best time and top speed belong to Unlimited runs, so here they stay at 0 although
        // 12.3 and 60 would have beaten it.
        EXPECT_EQ(w.store.GetFloat("Unlimited_BestTime"), 0.0f);
        EXPECT_EQ(w.store.GetFloat("SpeedMax"), 0.0f);
        EXPECT_FALSE(w.newBestChrono->ActiveSelf());
        EXPECT_EQ(w.store.GetInt("Highscore"), 250);
        EXPECT_TRUE(w.newHighscore->ActiveSelf());
    }
}

TEST(Player, WithoutTheHighscoreMarkerTheScoreIsNotSaved) {
    run_test::WorldSetup layout = DisplayOnly();
    // Leaves out the marker shown for a new highscore, and the saving goes with it: 250 beats the
    // stored 0 but is not written.
    layout.optionalTexts = false;
    RunWorld w;
    w.Build(layout);
    Score::m_score = 250;
    w.Touch("Environment");
    w.Frame();
    ASSERT_TRUE(Player::Dead());
    EXPECT_EQ(w.store.GetInt("Highscore"), 0);
}

TEST(Player, AWonRunHearsNoMoreContacts) {
    RunWorld w;
    w.store.SetInt("GameMode", 1);
    w.Build(DisplayOnly());
    // Called directly, so the run ends by a win with no contact or chrono involved.
    w.player->WinTheGame();
    EXPECT_TRUE(Player::Win());
    EXPECT_EQ(Player::Speed(), 0.0f);
    EXPECT_TRUE(w.endGame->ActiveSelf());
    // Both kinds of contact are tried after the win: the wall must not turn it into a loss and the
    // pickup must not add to the final score.
    w.Touch("Environment");
    w.Touch("BonusScore");
    w.Frames(3);
    EXPECT_FALSE(Player::Dead());
    EXPECT_EQ(Score::m_score, 0);
}

TEST(Player, DebugConnectShowsItsText) {
    RunWorld w;
    w.Build(DisplayOnly());
    w.player->DebugConnect("gyro on");
    EXPECT_EQ(w.debug->GetText(), "gyro on");
}

// Field of view and speed after `seconds` of frames of kStep, from the frame of a pickup.
struct Sample {
    float seconds;
    // Equal bounds ask for a settled value; a wider pair accepts a change still on its way, whose
    // exact value depends on the frame it is read at.
    float fovMin, fovMax;
    float speedMin, speedMax;
};

// Samples must come in rising order of time, because the elapsed time is carried from one to the
// next and the world cannot go back. Each is read at the first frame that reaches its time.
void ExpectTimeline(RunWorld& w, const char* tag, const std::vector<Sample>& samples) {
    w.Touch(tag);
    float elapsed = 0.0f;
    for (const Sample& s : samples) {
        // The small margin keeps rounding in the summed steps from adding a frame when a sample
        // falls on a frame's end.
        while (elapsed < s.seconds - 1e-4f) {
            w.Frame();
            elapsed += kStep;
        }
        SCOPED_TRACE(testing::Message() << tag << " after " << s.seconds << " s");
        // The thousandth on either side absorbs float error, so that equal bounds can still be
        // met.
        EXPECT_GE(w.camera->fieldOfView, s.fovMin - 1e-3f);
        EXPECT_LE(w.camera->fieldOfView, s.fovMax + 1e-3f);
        EXPECT_GE(Player::Speed(), s.speedMin - 1e-3f);
        EXPECT_LE(Player::Speed(), s.speedMax + 1e-3f);
    }
}

// The boost lifts the field of view from 60 to 70 and the speed from 60 to 65. After the hold the
// view goes back to 60, but in an Unlimited run the 5 gained remain.
TEST(Player, ABoostInAGrowthRunKeepsItsSpeed) {
    RunWorld w;
    w.store.SetInt("GameMode", 0);
    w.Build(DisplayOnly());
    Player::SetSpeed(60.0f);
    Score::m_score = 0;
    ExpectTimeline(w, "BonusBoost",
                   {
                       {0.06f, 60.5f, 69.5f, 60.5f, 64.5f},  // rising
                       {0.16f, 70.0f, 70.0f, 65.0f, 65.0f},
                       {1.04f, 70.0f, 70.0f, 65.0f, 65.0f},  // held
                       {1.66f, 61.0f, 69.0f, 65.0f, 65.0f},  // the view returns, the speed stays
                       {2.30f, 60.0f, 60.0f, 65.0f, 65.0f},
                   });
    EXPECT_EQ(Score::m_score, 100);
}

// The change's first step runs inside the pickup's physics tick, and each later one at the
// end of a frame, that of the pickup included: one frame after it the view has risen by a
// frame's share of the rise already.
TEST(Player, TheFieldOfViewRisesAtEachEndOfFrame) {
    RunWorld w;
    w.store.SetInt("GameMode", 0);
    w.Build(DisplayOnly());
    Player::SetSpeed(60.0f);
    w.Touch("BonusBoost");
    for (int frame = 1; frame <= 3; ++frame) {
        w.Frame();
        // The rise is linear over TIME_ANIMATION_FIELD. The formula has no upper limit, so it
        // holds only for frames within the rise; one more than that would expect a view beyond 70.
        const float share = frame * kStep / Player::TIME_ANIMATION_FIELD;
        EXPECT_NEAR(w.camera->fieldOfView, 60.0f + 10.0f * share, 1e-3f) << "frame " << frame;
        EXPECT_NEAR(Player::Speed(), 60.0f + 5.0f * share, 1e-3f) << "frame " << frame;
    }
}

TEST(Player, ABrakeInADistanceRunReturnsToTheBaseSpeed) {
    RunWorld w;
    w.store.SetInt("GameMode", 1);
    // The ability that starts the aircraft at 50: (ability + 27) x 1.23.
    w.store.SetFloat("SpeedCur", 50.0f / 1.23f - 27.0f);
    w.Build(DisplayOnly());
    ASSERT_NEAR(Player::Speed(), 50.0f, 1e-3f);
    // The brake divides the speed by 1.2, from 50 to about 41.67, and narrows the view from 60 to
    // 55. Unlike the boost in an Unlimited run, a Distance run gets its starting speed back.
    ExpectTimeline(w, "MalusBrake",
                   {
                       {0.16f, 55.0f, 55.0f, 50.0f / 1.2f, 50.0f / 1.2f},
                       {1.04f, 55.0f, 55.0f, 50.0f / 1.2f, 50.0f / 1.2f},  // held
                       {1.30f, 55.5f, 59.5f, 50.0f, 50.0f},  // the speed is back first
                       {2.30f, 60.0f, 60.0f, 50.0f, 50.0f},
                   });
}

TEST(Player, NoSpeedChangeOnceDead) {
    RunWorld w;
    w.Build(DisplayOnly());
    Player::SetDead(true);
    // A speed of its own, so that a change applied to a dead aircraft would show as something
    // other than 30.
    Player::SetSpeed(30.0f);
    w.player->ModifySpeed(Player::SpeedFieldOfView::More);
    w.Frames(10);
    EXPECT_EQ(Player::Speed(), 30.0f);
    EXPECT_EQ(w.camera->fieldOfView, 60.0f);
}

TEST(Player, ACrashDuringASpeedChangeKeepsTheRunStopped) {
    RunWorld w;
    w.store.SetInt("GameMode", 1);
    w.Build(DisplayOnly());
    // Started directly instead of through a pickup, so the only contact in this run is the crash.
    w.player->ModifySpeed(Player::SpeedFieldOfView::More);
    w.Frames(10);
    w.Touch("Environment");
    // The change has frames left to run when the crash comes. Its later steps write the speed,
    // including the return to the base speed of a Distance run, so they must be stopped or the
    // wrecked aircraft would move again.
    w.Frames(150);
    EXPECT_EQ(Player::Speed(), 0.0f);
}

}  // namespace
