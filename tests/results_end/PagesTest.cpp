// Tapping through the result pages.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Object.h"
#include "tests/results_end/EndWorld.h"

namespace {

using end_test::EndWorld;

int Count(const std::vector<std::string>& clips, const std::string& clip) {
    return static_cast<int>(std::count(clips.begin(), clips.end(), clip));
}

class Pages : public testing::Test {
protected:
    void SetUp() override {
        w.SetUp(game::GameMode::Unlimited, 0);
        w.Start();
        w.End(true);
        // Drops the clips of the start and the end of the run, leaving only those that the taps
        // cause.
        w.played.clear();
    }
    EndWorld w;
};

TEST_F(Pages, StartOnTheFirstPageWithTapsRefusedForASecond) {
    EXPECT_EQ(w.ShownPage(), 0);
    EXPECT_EQ(w.Shown(w.pages), 1);
    EXPECT_FALSE(w.continueTxt->ActiveSelf());
    // Run(0.5) is 31 frames, so with the frame of End and the tap itself the refused touch falls
    // at about 0.55 seconds. The second half-second takes the total past one second.
    w.Run(0.5f);
    w.Tap();
    EXPECT_EQ(w.ShownPage(), 0) << "a tap before the delay steps nothing";
    EXPECT_EQ(Count(w.PlayedClips(), "page"), 0) << "and makes no sound";
    EXPECT_FALSE(w.end->IsOkToClick());

    w.Run(0.5f);
    EXPECT_TRUE(w.end->IsOkToClick());
    EXPECT_TRUE(w.continueTxt->ActiveSelf());
}

TEST_F(Pages, StepOneATapWithASoundUpToTheLastPage) {
    w.Run(1.0f);
    // Two taps reach the last page and two more stay there; the pages do not wrap round to the
    // first.
    for (int expected : {1, 2, 2, 2}) {
        w.Tap();
        EXPECT_EQ(w.ShownPage(), expected);
        EXPECT_EQ(w.Shown(w.pages), 1);
    }
    EXPECT_EQ(Count(w.PlayedClips(), "page"), 2) << "taps on the last page are silent";
}

TEST_F(Pages, FramesWithoutATapStepNothing) {
    w.Run(3.0f);
    EXPECT_EQ(w.ShownPage(), 0);
}

TEST(PagesSilent, StepWithoutASoundWhileSoundEffectsAreOff) {
    EndWorld w;
    // Written before Start, so the panel opens with effects already off.
    w.store.SetInt("AllGameSounds", 0);
    w.SetUp(game::GameMode::Distance, 1);
    w.Start();
    w.End(false);
    w.Run(1.0f);
    w.Tap();
    w.Tap();
    EXPECT_EQ(w.ShownPage(), 2);
    EXPECT_EQ(Count(w.PlayedClips(), "page"), 0);
}

}  // namespace
