#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/store/MemoryStore.h"
#include "game/state/Modes.h"
#include "game/state/RunSetup.h"

using namespace game;

namespace {

TEST(Modes, EachModeHasOneRowFoundByItsValueAndByItsScene) {
    std::set<std::string_view> scenes;
    for (const Mode& row : kModes) {
        EXPECT_EQ(&ModeOf(row.id), &row) << row.scene;
        EXPECT_EQ(ModeOfScene(row.scene), &row) << row.scene;
        EXPECT_TRUE(scenes.insert(row.scene).second) << "two modes play in " << row.scene;
    }
    EXPECT_EQ(ModeOfScene("Menu"), nullptr);
    EXPECT_EQ(ModeOfScene(""), nullptr);
    EXPECT_THROW(ModeOf(static_cast<GameMode>(42)), std::out_of_range);
}

TEST(Modes, TheStoredModeIsTheOneTheRunSetUpWrote) {
    engine::MemoryStore store;
    EXPECT_EQ(StoredMode(store).id, GameMode::Unlimited) << "a fresh store";
    for (const Mode& row : kModes) {
        WriteRunSetup(store, row.id, 1);
        EXPECT_EQ(&StoredMode(store), &row) << row.scene;
    }
    // A save edited by hand or from a newer game: the run plays Unlimited, not undefined.
    for (int broken : {-1, 4, 1000}) {
        store.SetInt("GameMode", broken);
        EXPECT_EQ(StoredMode(store).id, GameMode::Unlimited) << broken;
    }
}

// What the rest of the game relies on between the columns.
TEST(Modes, TheColumnsAgree) {
    for (const Mode& row : kModes) {
        SCOPED_TRACE(std::string(row.scene));
        // Paid by level exactly when there are levels.
        EXPECT_EQ(row.rewards == Rewards::ByLevel, !row.levelKey.empty());
        // Only the test flight is a trial; it pays nothing and is not offered after a run.
        EXPECT_EQ(row.trial, row.rewards == Rewards::None);
        EXPECT_EQ(row.trial, row.label.empty());
        // A run won by its distance must be able to lose to its chrono, not win by it.
        if (row.distanceGoal) {
            EXPECT_EQ(row.chrono, Chrono::DownToLoss);
        }
        // The set-up writes the start of every count-down but the test flight's, which has
        // its own; and every level screen shows its level's chrono.
        EXPECT_EQ(row.chronoStart.has_value(), row.chrono != Chrono::Up && !row.trial);
        if (!row.levelKey.empty()) {
            EXPECT_TRUE(row.chronoStart.has_value());
        }
    }
}

TEST(Modes, HardTakesTimeOffACountDownToLoseAndAddsTimeToOneToSurvive) {
    struct Case {
        GameMode mode;
        bool hard;
        int expected;
    };
    const Case cases[] = {
        {GameMode::Distance, false, 60}, {GameMode::Distance, true, 50},
        {GameMode::Timer, false, 60},    {GameMode::Timer, true, 70},
        {GameMode::Unlimited, true, 60},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChronoOnDifficulty(ModeOf(c.mode), 60, c.hard), c.expected)
            << ModeOf(c.mode).scene << (c.hard ? " on Hard" : "");
    }
}

}  // namespace
