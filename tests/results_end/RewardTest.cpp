/*
 * Checks the arithmetic of EndGame's two static reward functions against tables of inputs and
 * expected XP and coins. No world is built and no state is carried between cases.
 */
#include <gtest/gtest.h>

#include "game/results/EndGame.h"

namespace {

using Reward = game::EndGame::Reward;

TEST(Reward, AnUnlimitedRunEarnsATwentiethOfItsScoreInXpAndAFiftiethInCoinsUpToTheCaps) {
    struct Case {
        int score;
        Reward expected;
    };
    // Fractions are dropped: 2049 / 20 = 102.45 pays 102 XP and 2049 / 50 = 40.98 pays 40 coins.
    // The caps act separately: at 31000 the XP is held at 1500 while the coins still grow to 620.
    for (const Case& c :
         {Case{0, {0, 0}}, Case{19, {0, 0}}, Case{50, {2, 1}}, Case{2000, {100, 40}},
          Case{2049, {102, 40}}, Case{30000, {1500, 600}}, Case{31000, {1500, 620}},
          Case{250000, {1500, 5000}}, Case{2000000, {1500, 5000}}}) {
        Reward r = game::EndGame::UnlimitedReward(c.score);
        EXPECT_EQ(r.xp, c.expected.xp) << c.score;
        EXPECT_EQ(r.coins, c.expected.coins) << c.score;
    }
}

TEST(Reward, AWonLevelEarnsItsStoredRewardsAndATenthMoreOfEachOnHard) {
    struct Case {
        int xp;
        int coins;
        bool hard;
        Reward expected;
    };
    // The extra tenth is cut down, not rounded: 315 x 1.1 = 346.5 gives 346 and 105 x 1.1 = 115.5
    // gives 115.
    for (const Case& c : {Case{315, 2700, false, {315, 2700}}, Case{315, 2700, true, {346, 2970}},
                          Case{105, 900, true, {115, 990}}, Case{1050, 9000, true, {1155, 9900}},
                          Case{0, 0, true, {0, 0}}}) {
        Reward r = game::EndGame::LevelReward(c.xp, c.coins, c.hard);
        EXPECT_EQ(r.xp, c.expected.xp) << c.xp << (c.hard ? " hard" : " normal");
        EXPECT_EQ(r.coins, c.expected.coins) << c.coins << (c.hard ? " hard" : " normal");
    }
}

}  // namespace
