/*
 * Checks what the run's display shows: stored records, speed, score and chrono texts, the black
 * cover that fades at the start, the floating messages and the switch to the end panel. Each test
 * builds a RunWorld, calls the interface directly or lets a frame do it, then reads the texts and
 * images back. Records must be in the store before Build, because they are read at the start.
 * Fades and messages advance with the frames, so these tests choose frames of a quarter second to
 * land on exact fractions.
 */
#include <gtest/gtest.h>

#include "RunWorld.h"

using run_test::DisplayOnly;
using run_test::RunWorld;
using run_test::WorldSetup;

namespace {

const glm::vec4 kGreen{0, 1, 0, 1};

// Height of the message's pivot in screen pixels, counted from the bottom edge. It needs a UiRect
// on the message's object.
float ScreenY(const engine::Text& message, glm::ivec2 screen) {
    return message.GetObject().GetComponent<engine::UiRect>()->PivotScreenPosition(screen).y;
}

TEST(Interface, StartShowsTheStoredRecords) {
    struct Case {
        bool writeHighscore;
        int highscore;
        bool writeBest;
        float best;
        const char* highscoreText;
        const char* bestText;
    };
    // A stored 0 reads the same as no record at all. Times are cut to whole seconds, so 59.99
    // shows 59, and are not split into minutes: 83.9 shows 83 seconds.
    const Case cases[] = {
        {false, 0, false, 0.0f, "No highscore yet!", "Best\nNone yet!"},
        {true, 0, true, 0.0f, "No highscore yet!", "Best\nNone yet!"},
        {true, 3200, true, 59.99f, "3200", "Best\n59 seconds"},
        {true, 7, true, 83.9f, "7", "Best\n83 seconds"},
    };
    for (const Case& c : cases) {
        RunWorld w;
        if (c.writeHighscore) w.store.SetInt("Highscore", c.highscore);
        if (c.writeBest) w.store.SetFloat("Unlimited_BestTime", c.best);
        w.Build(DisplayOnly());
        EXPECT_EQ(w.highscoreTxt->GetText(), c.highscoreText);
        EXPECT_EQ(w.bestChronoTxt->GetText(), c.bestText);
        EXPECT_EQ(w.infoChrono->GetText(), "");
        EXPECT_EQ(w.infoScore->GetText(), "");
    }
}

TEST(Interface, SpeedometerShowsThePlayersSpeedEachFrame) {
    struct Case {
        float speed;
        const char* text;
        float fill;
    };
    // The gauge is full at 156, so 39 fills a quarter of it, and 200 stays at 1 while the text
    // goes on to "200". The text is rounded but the gauge uses the exact speed: 55.5 shows "056"
    // and fills 55.5 / 156.
    const Case cases[] = {
        {39.0f, "039", 0.25f}, {55.5f, "056", 55.5f / 156.0f},
        {156.0f, "156", 1.0f}, {200.0f, "200", 1.0f},
        {0.0f, "000", 0.0f},   {9.49f, "009", 9.49f / 156.0f},
    };
    RunWorld w;
    w.Build(DisplayOnly());
    for (const Case& c : cases) {
        game::Player::SetSpeed(c.speed);
        w.Frame();
        EXPECT_EQ(w.speedTxt->GetText(), c.text) << c.speed;
        EXPECT_FLOAT_EQ(w.gauge->FillAmount(), c.fill) << c.speed;
    }
}

TEST(Interface, ScoreAndChronoFormats) {
    RunWorld w;
    w.Build(DisplayOnly());
    const std::pair<int, const char*> scores[] = {
        {0, "0 Pts"}, {950, "950 Pts"}, {12345, "12345 Pts"}};
    for (const auto& [value, text] : scores) {
        w.ui->ScoreSet(value);
        EXPECT_EQ(w.scoreTxt->GetText(), text);
    }
    // Two digits are the least shown, not the most: 5 is padded to "05" and 120 keeps its three.
    const std::pair<int, const char*> chronos[] = {{0, "00"}, {5, "05"}, {7, "07"}, {120, "120"}};
    for (const auto& [value, text] : chronos) {
        w.ui->ChronoSet(value);
        EXPECT_EQ(w.chronoTxt->GetText(), text);
    }
}

TEST(Interface, FadeInUncoversTheScreenOverOneSecondThenHidesTheCover) {
    RunWorld w;
    // Quarter-second frames add up exactly, so each step lands on a known fraction.
    w.Build(DisplayOnly(), 0.25f);
    // Build's own frame leaves the cover fully opaque even though it lasts a quarter second. The
    // cover is still active at alpha 0 and is switched off by the frame after that, hence five
    // frames for four steps of fading.
    const float alphas[] = {1.0f, 0.75f, 0.5f, 0.25f, 0.0f};
    for (float alpha : alphas) {
        ASSERT_TRUE(w.cover->GetObject().ActiveSelf()) << alpha;
        EXPECT_EQ(w.cover->Colour(), glm::vec4(0, 0, 0, alpha));
        w.Frame(0.25f);
    }
    EXPECT_FALSE(w.cover->GetObject().ActiveSelf());
}

TEST(Interface, StartCoversTheScreenInOpaqueBlack) {
    RunWorld w;
    w.Build(DisplayOnly());
    EXPECT_TRUE(w.cover->GetObject().ActiveSelf());
    EXPECT_EQ(w.cover->Colour(), glm::vec4(0, 0, 0, 1));
}

// A message posted between frames of a quarter second: its first step places it at its
// start, then each end of frame moves it a quarter of the way and fades it a quarter.
struct MessageCase {
    // Shown with a failure to tell which layout broke.
    const char* name;
    // Chooses the time message near the top edge or the score message near the bottom one.
    bool chrono;
    glm::ivec2 screen;
    float startY;  // screen pixels from the bottom edge
    // The time message starts 45 pixels below the top edge and rises to it; the score message
    // rises 40. These distances stay the same on the small screen.
    float endY;
    // Zero unless given. With a top inset of 132 the time message ends at 2340 - 132 = 2208, and a
    // bottom inset of 63 lifts the score message's start from 148 to 211.
    engine::SafeArea safeArea{};
};

TEST(Interface, MessagesRiseAndFadeThenWaitEmptyAtTheirStart) {
    const MessageCase cases[] = {
        {"time, tall screen", true, {1080, 1920}, 1875.0f, 1920.0f},
        {"time, small screen", true, {540, 960}, 915.0f, 960.0f},
        {"score, tall screen", false, {1080, 1920}, 148.0f, 188.0f},
        {"score, small screen", false, {540, 960}, 148.0f, 188.0f},
        // A notch and a home bar move them clear, as they would hide them.
        {"time, under a notch", true, {1080, 2340}, 2163.0f, 2208.0f, {132, 0, 63, 0}},
        {"score, over a home bar", false, {1080, 2340}, 211.0f, 251.0f, {132, 0, 63, 0}},
    };
    for (const MessageCase& c : cases) {
        SCOPED_TRACE(c.name);
        RunWorld w(c.screen, true, c.safeArea);
        w.Build(DisplayOnly(), 0.25f);
        engine::Text& message = c.chrono ? *w.infoChrono : *w.infoScore;
        // Kept to show at the end that the message moved only vertically.
        const float x = message.GetObject().GetTransform().LocalPosition().x;
        if (c.chrono) {
            w.ui->InfoChrono("-5", kGreen);
        } else {
            w.ui->InfoScore("+500", kGreen);
        }
        // Step 0 is checked before any frame, as posting already places the message. At step 4 it
        // is fully transparent but still has its text; the frame after that empties it and puts it
        // back, opaque, at its start.
        for (int step = 0; step <= 4; ++step) {
            const float t = step / 4.0f;
            EXPECT_NEAR(ScreenY(message, c.screen), c.startY + (c.endY - c.startY) * t, 1e-2f);
            EXPECT_FLOAT_EQ(message.Colour().a, 1.0f - t);
            EXPECT_NE(message.GetText(), "");
            w.Frame(0.25f);
        }
        EXPECT_EQ(message.GetText(), "");
        EXPECT_EQ(message.Colour(), kGreen);
        EXPECT_NEAR(ScreenY(message, c.screen), c.startY, 1e-2f);
        EXPECT_EQ(message.GetObject().GetTransform().LocalPosition().x, x);
    }
}

// Posted in a physics tick, a message takes its first step at once and its second at the
// end of that same frame.
TEST(Interface, AMessagePostedDuringAFrameMovesAtItsEnd) {
    RunWorld w;
    w.store.SetInt("GameMode", 0);
    w.Build(DisplayOnly(), 0.25f);
    // The pickup is met inside the next frame's physics tick. The message is placed at 148 there,
    // and the end of that frame moves it a quarter of the 40 pixels, to 158, with alpha 0.75.
    w.Touch("BonusScore");
    w.Frame(0.25f);
    EXPECT_EQ(w.infoScore->GetText(), "+500");
    EXPECT_FLOAT_EQ(w.infoScore->Colour().a, 0.75f);
    EXPECT_NEAR(ScreenY(*w.infoScore, {1080, 1920}), 158.0f, 1e-2f);
}

TEST(Interface, ANewMessageRestartsFromTheStartOpaque) {
    RunWorld w;
    w.Build(DisplayOnly(), 0.25f);
    w.ui->InfoScore("+500", kGreen);
    w.Frames(2, 0.25f);
    const glm::vec4 red{1, 0, 0, 1};
    // Posted while the first message is halfway up. The new one must replace its movement as well
    // as its text, or two of them would move and fade the same object.
    w.ui->InfoScore("-100", red);
    EXPECT_EQ(w.infoScore->GetText(), "-100");
    EXPECT_EQ(w.infoScore->Colour(), red);
    EXPECT_NEAR(ScreenY(*w.infoScore, {1080, 1920}), 148.0f, 1e-2f);
    // More frames than a message needs, so anything left of the first one would have time to show
    // in the text, colour or height.
    w.Frames(8, 0.25f);
    EXPECT_EQ(w.infoScore->GetText(), "");
    EXPECT_EQ(w.infoScore->Colour(), red);
    EXPECT_NEAR(ScreenY(*w.infoScore, {1080, 1920}), 148.0f, 1e-2f);
}

TEST(Interface, EndGameHandsOverToTheEndPanelEveryTime) {
    RunWorld w;
    w.Build(DisplayOnly());
    // The second call finds the panels already switched and must leave them so, rather than toggle
    // them back.
    for (int call = 0; call < 2; ++call) {
        w.ui->EndGame();
        EXPECT_FALSE(w.gameGroup->ActiveSelf());
        EXPECT_TRUE(w.endGame->ActiveSelf());
    }
}

// The calls for missing elements must pass without effect, while the score and the chrono go on
// counting behind them. The speed text is not one of the optional elements and still shows 39.
TEST(Interface, RunsWithoutItsOptionalElements) {
    WorldSetup layout = DisplayOnly();
    layout.optionalTexts = false;
    RunWorld w;
    w.store.SetInt("GameMode", 0);
    w.Build(layout);
    w.ui->ScoreSet(10);
    w.ui->ChronoSet(10);
    w.ui->InfoScore("+10", kGreen);
    game::Score::Add(500);
    w.Frames(10);
    EXPECT_EQ(game::Score::m_score, 500);
    EXPECT_GT(game::Chronos::TimerValue, 0.0f);
    EXPECT_EQ(w.speedTxt->GetText(), "039");
}

TEST(Interface, AMessageThatCannotBePlacedIsNamedAtStart) {
    RunWorld w;
    w.Build(DisplayOnly());
    // Rewired to a bare text, which the display cannot move on screen, and started again.
    engine::Object& bare = w.Scene().CreateObject("BareMessage");
    // The object has a Text but no UiRect. The start must refuse it with an error naming both the
    // field and the object, so that the wiring mistake can be found from the message alone.
    w.ui->m_infoChrono = &bare.AddComponent<engine::Text>();
    try {
        w.ui->Started();
        FAIL() << "a message without a UiRect was accepted";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("m_infoChrono"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("BareMessage"), std::string::npos) << e.what();
    }
}

}  // namespace
