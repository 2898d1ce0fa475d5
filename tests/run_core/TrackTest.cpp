/*
 * Checks the endless track: three blocks 150 units apart move towards the aircraft, jump back by
 * 450 once they reach zero, and swap the layout they carry for a free one. The tests put mode,
 * difficulty and ability in the store before Build, then run the world tick by tick and read
 * positions, parents and tags. A tick lasts 0.02 seconds, so a speed of 50 moves the track 1 unit.
 * Speeds are set through Player after Build, as building the scene settles the starting speed.
 */
#include <gtest/gtest.h>

#include "RunWorld.h"

using game::BlocFunctions;
using game::Player;
using game::Score;
using run_test::kStep;
using run_test::RunWorld;
using run_test::WorldSetup;

namespace {

// A Distance scene without its label neither grows the speed nor counts distance, so the
// track moves at exactly the speed the test sets.
void SteadyTrack(RunWorld& w, WorldSetup layout = {}) {
    // These replace the defaults written by the RunWorld constructor, so they must come before
    // Build. The layout passed in must leave distanceLabel off, or the run would count distance.
    w.store.SetInt("GameMode", 1);
    w.store.SetFloat("SpeedCur", 4.5f);  // a start under 55: one starter layout
    w.Build(std::move(layout));
}

TEST(Track, BlocksStartOneAfterAnotherEachWithALayout) {
    RunWorld w;
    w.Build();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(w.blocks[i]->Name());
        // Build's first frame lasts 0 seconds and runs no physics step, so the blocks are still at
        // 150, 300 and 450.
        EXPECT_EQ(w.blocks[i]->GetTransform().Position(), glm::vec3(0.0f, 0.0f, 150.0f * (i + 1)));
        ASSERT_EQ(w.blocks[i]->Children().size(), 1u);
        const engine::Object& layout = *w.blocks[i]->Children()[0];
        EXPECT_EQ(layout.GetTransform().Position(), w.blocks[i]->GetTransform().Position());
        // A layout on a block reports itself as not enabled, which keeps it from being drawn a
        // second time.
        EXPECT_FALSE(layout.GetComponent<BlocFunctions>()->IsEnable());
    }
}

TEST(Track, FreeLayoutsWaitAtTheResetHolder) {
    RunWorld w;
    w.Build();
    int parked = 0;
    // The default difficulty is Normal, so these layouts survive the clean-up and their pointers
    // stay valid.
    for (engine::Object* layout : w.normal) {
        if (layout->Parent() != w.resetParent) continue;
        ++parked;
        EXPECT_EQ(layout->GetTransform().Position(), w.resetParent->GetTransform().Position());
        EXPECT_TRUE(layout->GetComponent<BlocFunctions>()->IsEnable());
    }
    EXPECT_EQ(parked, 2);  // four normal layouts, two of them on blocks
}

TEST(Track, ABlockThatPassesTheAircraftWrapsByTheRingLength) {
    struct Case {
        float z;      // before a tick of 1 unit
        float after;  // after it
    };
    // A block wraps when the tick brings it to zero or below, and it keeps the overshoot so that
    // the spacing holds: 0.7 - 1 = -0.3, and -0.3 + 450 = 449.7. From 1.5 it only reaches 0.5 and
    // stays.
    const Case cases[] = {{1.0f, 450.0f}, {0.7f, 449.7f}, {1.5f, 0.5f}, {10.0f, 9.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.z);
        RunWorld w;
        SteadyTrack(w);
        Player::SetSpeed(50.0f);  // 1 unit a tick
        w.blocks[0]->GetTransform().SetPosition({0.0f, 0.0f, c.z});
        const std::string before = RunWorld::CarriedTag(*w.blocks[0]);
        w.Frame();
        EXPECT_FLOAT_EQ(w.BlockZ(0), c.after);
        EXPECT_FLOAT_EQ(w.BlockZ(1), 299.0f);
        EXPECT_FLOAT_EQ(w.BlockZ(2), 449.0f);
        // 400 lies between the wrapped results, about 450, and the unwrapped ones, 9 at most. A
        // wrapped block must have traded its layout for a normal one.
        const bool wrapped = c.after > 400.0f;
        EXPECT_EQ(RunWorld::CarriedTag(*w.blocks[0]), wrapped ? "Bloc" : before);
    }
}

TEST(Track, AfterOneBlockOfTravelTheFirstBlockTakesAFreshLayout) {
    for (int mode : {0, 2}) {
        SCOPED_TRACE(testing::Message() << "mode " << mode);
        RunWorld w;
        w.store.SetInt("GameMode", mode);
        w.Build();
        ASSERT_EQ(RunWorld::CarriedTag(*w.blocks[0]), "StarterBloc");
        engine::Object* starter = w.blocks[0]->Children()[0];
        int ticks = 0;
        // The block starts at 150 and moves down, so reaching 300 or more means it has wrapped.
        // The tick limit ends the loop if it never does.
        while (w.BlockZ(0) < 300.0f && ticks < 1000) {
            w.Frame();
            ++ticks;
        }
        EXPECT_NEAR(w.BlockZ(0), 450.0f, 1.0f);
        EXPECT_NEAR(w.BlockZ(0) - w.BlockZ(2), 150.0f, 1e-3f);
        EXPECT_NEAR(w.BlockZ(2) - w.BlockZ(1), 150.0f, 1e-3f);
        EXPECT_EQ(RunWorld::CarriedTag(*w.blocks[0]), "Bloc");
        EXPECT_EQ(starter->Parent(), w.resetParent);
        // Passing a block earns 50 points in mode 0 and nothing in mode 2.
        EXPECT_EQ(Score::m_score, mode == 0 ? 50 : 0);
    }
}

TEST(Track, SpeedGrowsInUnlimitedAndTimerRunsUntilTheRunEnds) {
    struct Case {
        int mode;
        bool label;
        bool grows;
        bool dropsAtTheEnd;
    };
    const Case cases[] = {
        {0, false, true, true},
        {2, false, true, true},
        {1, true, false, false},  // Distance: the aircraft's own speed; Death stops it
        {3, false, false, true},
    };
    for (const Case& c : cases) {
        for (bool won : {false, true}) {
            SCOPED_TRACE(testing::Message() << "mode " << c.mode << (won ? ", won" : ", dead"));
            RunWorld w;
            w.store.SetInt("GameMode", c.mode);
            // Far more than 51 ticks can cover, so the Distance case cannot be won by travel and
            // only the flag set below ends the run.
            w.store.SetInt("DistanceToDo", 100000);
            WorldSetup layout;
            layout.distanceLabel = c.label;
            w.Build(layout);
            const float start = Player::Speed();
            w.Frames(50);  // one second
            // Growth is 0.4 a second, or 0.008 a tick, so the tolerance of 0.001 would expose a
            // single tick too many or too few.
            EXPECT_NEAR(Player::Speed(), c.grows ? start + 0.4f : start, 1e-3f);
            if (won) {
                Player::SetWin(true);
            } else {
                Player::SetDead(true);
            }
            // Read after the flag is set, so the comparison shows what the next tick does to the
            // speed and not what the setter did.
            const float before = Player::Speed();
            w.Frame();
            EXPECT_EQ(Player::Speed(), c.dropsAtTheEnd ? 0.0f : before);
        }
    }
}

TEST(Track, ADistanceRunIsWonWhenItsDistanceIsCovered) {
    RunWorld w;
    w.store.SetInt("GameMode", 1);
    w.store.SetInt("DistanceToDo", 2300);
    WorldSetup layout;
    layout.distanceLabel = true;
    w.Build(layout);
    Player::SetSpeed(40.0f);
    w.Frame();
    // One tick at speed 40 covers 0.8 units, and the 2299.2 left is shown without its fraction.
    EXPECT_EQ(w.distanceTxt->GetText(), "2299 left!");
    int ticks = 1;
    while (!Player::Win() && ticks < 4000) {
        w.Frame();
        ++ticks;
    }
    ASSERT_TRUE(Player::Win());
    // 2300 units at 0.8 a tick take 2875 ticks, which is 57.5 seconds. The tolerance allows about
    // two ticks either way for rounding in the running sum.
    EXPECT_NEAR(ticks * kStep, 57.5f, 0.05f);
    // The same rounding decides whether the last tick lands on zero or just below it, so both
    // texts are accepted.
    const std::string shown = w.distanceTxt->GetText();
    EXPECT_TRUE(shown == "0000 left!" || shown == "-0001 left!") << shown;
    EXPECT_EQ(Player::Speed(), 0.0f);
    EXPECT_FALSE(Player::Dead());
    EXPECT_TRUE(w.endGame->ActiveSelf());
    const float z = w.BlockZ(0);
    // Once the run is won, further ticks must change neither the label nor the track.
    w.Frames(20);
    EXPECT_EQ(w.distanceTxt->GetText(), shown);
    EXPECT_EQ(w.BlockZ(0), z);
}

TEST(Track, OtherScenesCountNoDistance) {
    RunWorld w;
    w.store.SetInt("GameMode", 1);
    w.store.SetInt("DistanceToDo", 10);
    w.store.SetFloat("SpeedCur", 100.0f);
    w.Build();  // no label
    // An ability of 100 starts at a speed of 55 or more, so these ticks cover at least 110 units,
    // well past the 10 asked for.
    w.Frames(100);
    EXPECT_FALSE(Player::Win());
}

TEST(Track, StarterLayoutsOpenTheRunAndTheCleanUpKeepsWhatItCanUse) {
    struct Case {
        const char* name;
        int mode;
        const char* difficulty;
        float speedCur;
        const char* carried[3];
        int normalLeft, hardLeft, startersLeft;
    };
    // A starting speed of 55 or more opens with two starter layouts, a lower one with a single
    // starter. Any difficulty other than "Normal" here, even an empty one, draws from the hard
    // pool. The counts take in layouts on blocks as well as parked ones: in the first case all 4
    // normal layouts remain, two of them carried, while the hard ones and the unused starter are
    // gone.
    const Case cases[] = {
        {"Normal at 39", 0, "Normal", 50.0f, {"StarterBloc", "Bloc", "Bloc"}, 4, 0, 1},
        {"Hard at 55", 0, "Hard", 50.0f, {"StarterBloc", "StarterBloc", "HardBloc"}, 0, 4, 2},
        {"Timer Hard", 2, "Hard", 50.0f, {"StarterBloc", "StarterBloc", "HardBloc"}, 0, 4, 2},
        {"unknown at 39", 0, "", 50.0f, {"StarterBloc", "HardBloc", "HardBloc"}, 0, 4, 1},
        {"Distance at 156", 1, "Normal", 100.0f, {"StarterBloc", "StarterBloc", "Bloc"}, 4, 0, 2},
        {"Distance under 55", 1, "Normal", 17.7f, {"StarterBloc", "Bloc", "Bloc"}, 4, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunWorld w;
        w.store.SetInt("GameMode", c.mode);
        w.store.SetString("Difficulty", c.difficulty);
        w.store.SetFloat("SpeedCur", c.speedCur);
        w.Build();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(RunWorld::CarriedTag(*w.blocks[i]), c.carried[i]) << "Bloc " << i + 1;
        EXPECT_EQ(w.TaggedCount("Bloc"), c.normalLeft);
        EXPECT_EQ(w.TaggedCount("HardBloc"), c.hardLeft);
        EXPECT_EQ(w.TaggedCount("StarterBloc"), c.startersLeft);
        // The clean-up object removes itself too, within the first frame.
        EXPECT_EQ(w.Scene().Find("DifficultySelector"), nullptr);
    }
}

TEST(Track, APoolThatRunsDryLeavesTheBlockEmptyAndSaysSoOnce) {
    WorldSetup layout;
    layout.normalLayouts = 2;  // one per block beyond the starter, none to spare
    RunWorld w;
    w.store.SetString("Difficulty", "Normal");
    SteadyTrack(w, layout);
    Player::SetSpeed(7500.0f);  // a block length a tick: one wrap a tick, in block order
    // Twelve ticks wrap each block four times. Block 1 gives up its starter on the first tick and
    // finds both normal layouts on the other blocks, then comes up empty again on ticks 4, 7 and
    // 10, yet the message is logged once. The other two blocks get back the layout they have just
    // parked.
    w.Frames(12);
    EXPECT_EQ(RunWorld::CarriedTag(*w.blocks[0]), "");
    EXPECT_EQ(RunWorld::CarriedTag(*w.blocks[1]), "Bloc");
    EXPECT_EQ(RunWorld::CarriedTag(*w.blocks[2]), "Bloc");
    const auto dry = std::count_if(w.log.begin(), w.log.end(), [](const std::string& line) {
        return line.find("no free layout") != std::string::npos;
    });
    EXPECT_EQ(dry, 1);
}

TEST(Track, ALayoutAlreadyTakenStaysWhereItIs) {
    RunWorld w;
    w.Build();
    engine::Object& taken = *w.blocks[1]->Children()[0];
    // Snap on a layout that is already on a block logs an error and changes neither block.
    taken.GetComponent<BlocFunctions>()->Snap(*w.blocks[2]);
    EXPECT_EQ(w.LogCount("ERROR !!!!!!! Not Enable!"), 1);
    EXPECT_EQ(taken.Parent(), w.blocks[1]);
    EXPECT_EQ(w.blocks[2]->Children().size(), 1u);
}

TEST(Track, ALayoutWithoutItsBehaviourIsNamed) {
    RunWorld w;
    w.Build();
    engine::Object& stray = w.Scene().CreateObject("Stray");
    stray.SetTag("Bloc");
    try {
        w.blocks[0]->GetComponent<game::BlocBehaviours>()->Created();
        // FAIL returns from the test and does not throw a logic_error, so the handler below cannot
        // hide it.
        FAIL() << "a tagged layout without BlocFunctions was accepted";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("Stray"), std::string::npos) << e.what();
    }
}

}  // namespace

// However the pools were ordered when the blocks drew, every wrap parks exactly the layout
// the block carried: each block carries one layout and every other layout waits, free, at
// the holder.
TEST(Track, EachWrapSwapsTheBlocksOwnLayout) {
    struct Case {
        const char* difficulty;
        float speedCur;  // 100 opens with two starter layouts, 4.5 with one
        int layouts;
    };
    // Three layouts with one starter is the tightest case. The first wrap takes the last free
    // layout, so from then on a block can only receive the one it has just given up. Parking must
    // therefore come before drawing, or the block would be left empty.
    const Case cases[] = {
        {"Normal", 4.5f, 4}, {"Normal", 100.0f, 4}, {"Hard", 4.5f, 3}, {"Hard", 100.0f, 7}};
    for (const Case& c : cases) {
        for (uint32_t seed = 1; seed <= 8; ++seed) {
            SCOPED_TRACE(testing::Message() << c.difficulty << ", ability " << c.speedCur << ", "
                                            << c.layouts << " layouts, seed " << seed);
            WorldSetup layout;
            layout.normalLayouts = c.layouts;
            layout.hardLayouts = c.layouts;
            layout.seed = seed;
            RunWorld w;
            w.store.SetString("Difficulty", c.difficulty);
            w.store.SetFloat("SpeedCur", c.speedCur);
            w.store.SetInt("GameMode", 1);
            w.Build(layout);
            Player::SetSpeed(7500.0f);  // one wrap a tick
            // The clean-up has removed the layouts of the other difficulty, so the pointers in
            // that other vector must not be followed.
            const auto& pool = std::string(c.difficulty) == "Normal" ? w.normal : w.hard;
            for (int tick = 0; tick < 12; ++tick) {
                w.Frame();
                for (const engine::Object* block : w.blocks)
                    ASSERT_EQ(block->Children().size(), 1u) << block->Name() << ", tick " << tick;
                for (const engine::Object* layout : pool) {
                    const bool free = layout->GetComponent<BlocFunctions>()->IsEnable();
                    // Checked in both directions: a free layout must be at the holder, and a
                    // layout at the holder must be free.
                    ASSERT_EQ(free, layout->Parent() == w.resetParent) << layout->Name();
                }
            }
        }
    }
}
