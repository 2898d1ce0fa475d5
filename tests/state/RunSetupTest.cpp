/*
 * Runs WriteRunSetup on a store in memory and reads back the entries each game mode leaves for the
 * run. Distance and Timer levels are checked at two levels each, with rewards of 105 XP and 900
 * coins per level. The other two modes are also checked by the number of entries.
 */
#include <gtest/gtest.h>

#include "engine/store/MemoryStore.h"
#include "game/state/RunSetup.h"

using namespace game;

namespace {

TEST(RunSetup, XpRewardIsTheLevelTimes105) {
    for (int level : {1, 2, 3, 7, 10, 33, 100}) {
        EXPECT_EQ(XpRewardForLevel(level), level * 105) << level;
    }
}

TEST(RunSetup, DistanceLevelWritesChronoDistanceAndRewards) {
    engine::MemoryStore store;
    WriteRunSetup(store, GameMode::Distance, 1);
    EXPECT_EQ(store.GetInt("GameMode"), 1);
    EXPECT_EQ(store.GetInt("SetChrono"), 60);
    EXPECT_EQ(store.GetInt("DistanceToDo"), 2300);
    EXPECT_EQ(store.GetInt("XpReward"), 105);
    EXPECT_EQ(store.GetInt("CoinsReward"), 900);
    // The same store is used again, so level 10 has to overwrite the values of level 1: 10 * 105 =
    // 1050 and 10 * 900 = 9000.
    WriteRunSetup(store, GameMode::Distance, 10);
    EXPECT_EQ(store.GetInt("DistanceToDo"), 3506);
    EXPECT_EQ(store.GetInt("XpReward"), 1050);
    EXPECT_EQ(store.GetInt("CoinsReward"), 9000);
}

TEST(RunSetup, TimerLevelWritesItsChronoAndRewards) {
    engine::MemoryStore store;
    WriteRunSetup(store, GameMode::Timer, 1);
    EXPECT_EQ(store.GetInt("GameMode"), 2);
    EXPECT_EQ(store.GetInt("SetChrono"), 30);
    EXPECT_EQ(store.GetInt("XpReward"), 105);
    WriteRunSetup(store, GameMode::Timer, 5);
    EXPECT_EQ(store.GetInt("SetChrono"), 54);
    EXPECT_EQ(store.GetInt("CoinsReward"), 4500);
    EXPECT_EQ(store.GetInt("DistanceToDo"), 0);
}

TEST(RunSetup, UnlimitedWritesTheModeOnlyAndTestFlightAsksForRandomLooksOnNormal) {
    engine::MemoryStore store;
    WriteRunSetup(store, GameMode::Unlimited, 4);
    ASSERT_EQ(store.Entries().size(), 1u);
    EXPECT_EQ(store.GetInt("GameMode"), 0);
    store.SetInt("GameMode", 2);
    WriteRunSetup(store, GameMode::TestFlight, 4);
    EXPECT_EQ(store.GetInt("GameMode"), 3);
    EXPECT_EQ(store.GetInt("Daytime"), -1);
    EXPECT_EQ(store.GetInt("EnvironmentStyle"), -1);
    EXPECT_EQ(store.GetString("Difficulty"), "Normal");
    // Four entries are the four read above, so a test flight leaves no reward or chrono behind.
    EXPECT_EQ(store.Entries().size(), 4u);
}

}  // namespace
