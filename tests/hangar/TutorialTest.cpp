/*
 * Checks the tutorial laid over the main menu on a first launch: each tap moves it one stage on,
 * each stage shows one panel, and the tenth tap hides it and gives back the camera and the
 * buttons. Stage numbers serve as indexes into kPanels, so that array must keep the order of the
 * enum. The stored "AlreadyPlay" separates a first launch, made with Start(), from a later one,
 * made with Revisit(). TapSky() moves the stages on without touching a control.
 */
#include <gtest/gtest.h>

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"
#include "game/menu/StarterTutoriel.h"
#include "tests/menu/MenuWorld.h"

using menu_test::MenuWorld;
using menu_test::State;
using Stage = game::StarterTutoriel::State;

namespace {

// The panels in stage order, by object name.
const char* const kPanels[] = {
    "TutorielStarter", "TutorielLevel",  "TutorielMainMenu", "TutorielMoney", "TutorielShop",
    "TutorielRanking", "TutorielHangar", "TutorielSound",    "TutorielStats", "TutorielPlay"};
const char* const kMainButtons[] = {"PlayButton", "HangarButton", "ScoresButton", "ShopButton",
                                    "SoundButton"};

// A tap on an empty stretch of sky, where no control is.
void TapSky(MenuWorld& w) {
    engine::Input& input = w.engine->GetInput();
    input.pointer = {540.0f, 1100.0f};
    // Sets the press itself and no touch, then runs the one frame that is to see it.
    input.primaryPressedThisFrame = true;
    w.Frame();
}

game::StarterTutoriel& Tutorial(MenuWorld& w) {
    // Get() throws std::invalid_argument when the object does not exist, so this is for visits
    // that have a tutorial.
    return *w.Get("StarterTutoriel").GetComponent<game::StarterTutoriel>();
}

glm::vec3 CameraAt(MenuWorld& w) {
    return w.Camera().GetObject().GetTransform().LocalPosition();
}

bool Interactable(MenuWorld& w, const char* button) {
    return w.Get(button).GetComponent<engine::Button>()->Interactable();
}

}  // namespace

TEST(StarterTutorial, AFirstLaunchShowsTheIntroductionWithTheCameraAwayAndTheButtonsBlocked) {
    MenuWorld w;
    w.Start();
    // Built after the hangar, it still reads "AlreadyPlay" before the hangar writes it.
    EXPECT_EQ(w.store.GetInt("AlreadyPlay"), 1);
    EXPECT_EQ(Tutorial(w).CurrentState(), Stage::Starter);
    // The comparison is of pointers, not of text; it works because both come from kPanels.
    for (const char* panel : kPanels)
        EXPECT_EQ(w.Shown(panel), panel == kPanels[0]) << panel;
    EXPECT_EQ(CameraAt(w), w.content.views.hide);
    for (const char* button : kMainButtons)
        EXPECT_FALSE(Interactable(w, button)) << button;
    // The tap succeeds although the button is blocked, and the tutorial still takes it as its own.
    ASSERT_TRUE(w.Tap("PlayButton"));
    w.Settle();
    EXPECT_EQ(w.Menu().CurrentState(), State::MainMenu) << "a blocked button does nothing";
    EXPECT_EQ(Tutorial(w).CurrentState(), Stage::Stage1) << "but the tap moves the tutorial on";
}

TEST(StarterTutorial, TenTapsShowEachPanelInTurnThenGiveTheMenuBack) {
    MenuWorld w;
    w.Start();
    // Nine taps lead through stages 1 to 9; the tenth, after the loop, has no panel left and leads
    // to Exit.
    for (int k = 1; k < 10; ++k) {
        SCOPED_TRACE(k);
        TapSky(w);
        EXPECT_EQ(static_cast<int>(Tutorial(w).CurrentState()), k);
        for (int p = 0; p < 10; ++p)
            EXPECT_EQ(w.Shown(kPanels[p]), p == k) << kPanels[p];
        EXPECT_EQ(CameraAt(w), w.content.views.hide);
        EXPECT_FALSE(Interactable(w, "PlayButton"));
    }
    TapSky(w);
    EXPECT_EQ(Tutorial(w).CurrentState(), Stage::Exit);
    EXPECT_FALSE(w.Shown("StarterTutoriel"));
    for (const char* panel : kPanels)
        EXPECT_FALSE(w.Shown(panel)) << panel;
    for (const char* button : kMainButtons)
        EXPECT_TRUE(Interactable(w, button)) << button;
    EXPECT_EQ(CameraAt(w), w.content.views.main);
    EXPECT_EQ(w.Menu().CurrentState(), State::MainMenu) << "the menu never left its root";

    TapSky(w);
    EXPECT_EQ(Tutorial(w).CurrentState(), Stage::Exit) << "no more ticks once it is off";
    // A direct call still counts the stage from 10 to 11, but it must not block the buttons or
    // move the camera again.
    Tutorial(w).NextTutoriel();
    EXPECT_EQ(static_cast<int>(Tutorial(w).CurrentState()), 11) << "only the stage moves";
    EXPECT_TRUE(Interactable(w, "PlayButton"));
    EXPECT_EQ(CameraAt(w), w.content.views.main);
    ASSERT_TRUE(w.Tap("PlayButton"));
    EXPECT_EQ(w.Menu().CurrentState(), State::PlayGame);
}

TEST(StarterTutorial, OneStageAFrameHoweverManyFingersComeDown) {
    MenuWorld w;
    w.Start();
    engine::Input& input = w.engine->GetInput();
    // Three fingers begin in the same frame, at x = 200, 500 and 800, along with the primary
    // press. Counting fingers would lead to stage 3, counting frames with a press leads to stage
    // 1.
    input.touchCount = 3;
    for (size_t i = 0; i < 3; ++i)
        input.touches[i] = {
            static_cast<int>(i), {200.0f + 300.0f * i, 1100.0f}, engine::TouchPhase::Began};
    input.pointer = input.touches[0].position;
    input.primaryPressedThisFrame = true;
    w.Frame();
    EXPECT_EQ(Tutorial(w).CurrentState(), Stage::Stage1);
    // A finger that stays down is no new tap.
    input.primaryHeld = true;
    w.Frames(5);
    EXPECT_EQ(Tutorial(w).CurrentState(), Stage::Stage1);
}

// What the first drawn frame of a visit shows of the tutorial.
struct DrawnPanels : engine::EngineSystem {
    std::vector<std::string> shown;
    bool first = true;
    void Draw(engine::Scene& scene) override {
        if (!first) return;
        first = false;
        for (const char* panel : kPanels) {
            engine::Object* object = scene.Find(panel);
            if (object && object->ActiveInHierarchy()) shown.emplace_back(panel);
        }
    }
};

TEST(StarterTutorial, AReturningPlayersFirstDrawnFrameShowsNoTutorial) {
    DrawnPanels drawn;  // outlives the engine it is added to
    MenuWorld w;
    w.Start();
    TapSky(w);
    // Added after the first launch has run its frames, so the first Draw() it sees belongs to the
    // revisit; added earlier, it would record the first launch's panel.
    w.engine->AddSystem(drawn);
    // A returning player's tutorial goes at the end of the first frame: nothing of it is drawn.
    w.Revisit();
    EXPECT_EQ(drawn.shown, std::vector<std::string>{});
}

TEST(StarterTutorial, ASecondLaunchHasNoTutorialAndTheCameraAtTheMainView) {
    MenuWorld w;
    w.Start();
    TapSky(w);  // left half-way: "AlreadyPlay" is already written
    w.Revisit();
    // The panels are gone from the scene, not just hidden, so looking one up throws.
    for (const char* panel : kPanels)
        EXPECT_THROW(w.Get(panel), std::invalid_argument) << panel;
    EXPECT_EQ(CameraAt(w), w.content.views.main);
    // The button works at once, without any tap to dismiss a tutorial first.
    ASSERT_TRUE(w.Tap("HangarButton"));
    EXPECT_EQ(w.Menu().CurrentState(), State::HangarMenu);
}
