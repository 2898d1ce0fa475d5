/*
 * Checks the score that game::Score keeps in static members: its reset, its gains and losses with
 * their text on the display, and the saving of a best score. Since that state outlives a scene,
 * every test builds a RunWorld of its own. Store keys are changed after the constructor has filled
 * in its defaults and before Build starts the scene. A starting score has to be set after Build,
 * because building the scene puts it back to zero.
 */
#include <gtest/gtest.h>

#include "RunWorld.h"

using game::Score;
using run_test::DisplayOnly;
using run_test::RunWorld;
using run_test::WorldSetup;

namespace {

const glm::vec4 kGreen{0, 1, 0, 1};
const glm::vec4 kRed{1, 0, 0, 1};

TEST(Score, StartsAtZero) {
    // Set before the scene exists, so the zeros below can only come from building it.
    Score::m_score = 700;
    RunWorld w;
    w.Build(DisplayOnly());
    EXPECT_EQ(Score::m_score, 0);
    EXPECT_EQ(Score::GetScore(), 0);
}

TEST(Score, ChangesAreShownAndNeverGoBelowZero) {
    struct Case {
        int start;
        bool add;
        int value;
        int score;
        const char* message;
        glm::vec4 colour;
        const char* scoreText;
    };
    // The message shows the full amount asked for even when the score stops at zero: 50 minus 100
    // gives a score of 0, yet the text is still "-100".
    const Case cases[] = {
        {0, true, 500, 500, "+500", kGreen, "500 Pts"},
        {950, true, 50, 1000, "+50", kGreen, "1000 Pts"},
        {300, false, 100, 200, "-100", kRed, "200 Pts"},
        {50, false, 100, 0, "-100", kRed, "0 Pts"},
        {0, false, 1000, 0, "-1000", kRed, "0 Pts"},
    };
    for (int mode : {0, 1, 2}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << ", " << c.message);
            RunWorld w;
            w.store.SetInt("GameMode", mode);
            w.Build(DisplayOnly());
            Score::m_score = c.start;
            if (c.add) {
                Score::Add(c.value);
            } else {
                Score::Del(c.value);
            }
            EXPECT_EQ(Score::GetScore(), c.score);
            EXPECT_EQ(w.infoScore->GetText(), c.message);
            EXPECT_EQ(w.infoScore->Colour(), c.colour);
            EXPECT_EQ(w.scoreTxt->GetText(), c.scoreText);
        }
    }
}

TEST(Score, ATestFlightKeepsNoScore) {
    RunWorld w;
    w.store.SetInt("GameMode", 3);
    // Written before the listener is attached, so only a later write to this key would be
    // recorded, even one of the same value.
    w.store.SetInt("Highscore", 0);
    std::vector<std::string> writes;
    w.store.SetWriteListener([&](const engine::StoreEntry& e) { writes.push_back(e.key); });
    w.Build(DisplayOnly());
    Score::m_score = 400;
    Score::Add(500);
    Score::Del(100);
    EXPECT_EQ(Score::m_score, 400);
    EXPECT_EQ(Score::GetScore(), 0);
    EXPECT_EQ(w.infoScore->GetText(), "");
    EXPECT_EQ(w.scoreTxt->GetText(), "");
    EXPECT_FALSE(Score::Save());
    EXPECT_EQ(std::count(writes.begin(), writes.end(), "Highscore"), 0);
}

TEST(Score, SaveKeepsOnlyABetterScore) {
    struct Case {
        bool stored;
        int highscore;
        int score;
        bool saved;
        int after;
    };
    // Only a strictly higher score is written: 501 replaces 500, an equal 500 does not. Without a
    // stored key the best reads as 0, so 10 is saved and 0 is not.
    const Case cases[] = {
        {false, 0, 10, true, 10},    {true, 500, 500, false, 500}, {true, 500, 501, true, 501},
        {true, 500, 20, false, 500}, {false, 0, 0, false, 0},
    };
    for (int mode : {0, 1, 2}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << ", score " << c.score);
            RunWorld w;
            w.store.SetInt("GameMode", mode);
            if (c.stored) w.store.SetInt("Highscore", c.highscore);
            int writes = 0;
            w.store.SetWriteListener(
                [&](const engine::StoreEntry& e) { writes += e.key == "Highscore"; });
            w.Build(DisplayOnly());
            Score::m_score = c.score;
            EXPECT_EQ(Score::Save(), c.saved);
            EXPECT_EQ(w.store.GetInt("Highscore"), c.after);
            EXPECT_EQ(writes, c.saved ? 1 : 0);
        }
    }
}

TEST(Score, AfterItsSceneTheLastScoreRemainsAndChangesAreRefused) {
    {
        RunWorld w;
        w.Build(DisplayOnly());
        Score::Add(300);
    }
    // The world is gone here; reading still works, while each change throws and leaves the 300
    // untouched.
    EXPECT_EQ(Score::GetScore(), 300);
    EXPECT_THROW(Score::Add(1), std::logic_error);
    EXPECT_THROW(Score::Del(1), std::logic_error);
    EXPECT_THROW(Score::Save(), std::logic_error);
    EXPECT_EQ(Score::m_score, 300);
}

}  // namespace
