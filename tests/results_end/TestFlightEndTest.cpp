// The test flight's ending: one tap, taken at once, back to the menu.
#include <gtest/gtest.h>

#include "tests/results_end/EndWorld.h"

namespace {

using end_test::EndWorld;
using end_test::kFrame;

class TestFlightEnd : public testing::TestWithParam<int> {
protected:
    void SetUp() override {
        w.store.SetInt("AllGameSounds", GetParam());
        w.SetUp(game::GameMode::TestFlight, 0);
        end_test::Layout layout;
        layout.testFlight = true;
        w.Start(layout);
        before = w.store.Entries();
        w.End(false);  // out of time: a test flight is never marked dead
        w.played.clear();
    }
    EndWorld w;
    std::vector<engine::StoreEntry> before;
};

TEST_P(TestFlightEnd, TheFirstTapFadesForTheLeavingSoundThenReturnsToTheMenu) {
    EXPECT_TRUE(w.events.empty()) << "the ending writes nothing: " << w.events.front();
    w.Tap();  // at once: no delay before the tap
    EXPECT_TRUE(w.testEnd->BackMainMenu());
    const float tapped = w.engine->GetTime().RunningTime();
    w.Run(1.5f);
    w.Tap();  // ignored during the fade
    while (!w.Loaded("LoadingScreen") && w.engine->GetTime().RunningTime() - tapped < 5.0f)
        w.Frame();
    const float took = w.engine->GetTime().RunningTime() - tapped;
    EXPECT_GE(took, 2.0f);
    EXPECT_LE(took, 2.0f + 3.0f * kFrame);

    EXPECT_EQ(w.events, (std::vector<std::string>{"LoadLevel=Menu", "scene LoadingScreen"}));
    const std::vector<std::string> sounds = {"click", "leave"};
    EXPECT_EQ(w.PlayedClips(), GetParam() == 1 ? sounds : std::vector<std::string>{});
    // Nothing else of the store changed: no reward, no record, no level.
    std::vector<engine::StoreEntry> expected = before;
    for (engine::StoreEntry& entry : expected) {
        if (entry.key == "LoadLevel") entry.value = std::string("Menu");
    }
    EXPECT_EQ(w.store.Entries(), expected);
}

TEST_P(TestFlightEnd, WaitsForTheTap) {
    w.Run(5.0f);
    EXPECT_FALSE(w.Loaded("LoadingScreen"));
    EXPECT_FALSE(w.testEnd->BackMainMenu());
    EXPECT_TRUE(w.played.empty());
}

INSTANTIATE_TEST_SUITE_P(SoundEffects, TestFlightEnd, testing::Values(1, 0),
                         [](const testing::TestParamInfo<int>& info) {
                             return info.param == 1 ? std::string("On") : std::string("Off");
                         });

}  // namespace
