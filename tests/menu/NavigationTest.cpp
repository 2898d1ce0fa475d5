/*
 * Checks how the main menu moves between its screens: the numbering and names of the states, where
 * Back leads, when input is locked, and where panels, camera and background colour come to rest. A
 * test that needs a running menu builds its own MenuWorld, starts it, and then either walks to a
 * screen along PathTo with Reach or starts a single move with NextMenu. NextMenu changes the
 * current state at once while the panels and the camera are still sliding. A test that looks at
 * final positions therefore has to let frames pass first, and one that looks at the slide itself
 * must not settle too early.
 */
#include <gtest/gtest.h>

#include <optional>

#include "MenuWorld.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"

using menu_test::MenuWorld;
using menu_test::State;
using Menu = game::InterfaceMainMenu;

namespace {

// How each screen is reached from the main menu, in order.
std::vector<State> PathTo(State target) {
    // The paths assume the menu stands on the main menu, which is why MainMenu itself needs no
    // step. There is no default label, so a compiler that warns about unhandled enumerators can
    // point at a screen added without a path.
    switch (target) {
        case State::MainMenu:
            return {};
        case State::HangarMenu:
        case State::Scores:
        case State::Shop:
        case State::Radio:
        case State::PlayGame:
            return {target};
        case State::CustomPainter:
        case State::CustomAircraft:
            return {State::HangarMenu, target};
        case State::ShopRewardVideo:
            return {State::Shop, target};
        case State::PlayGameDistance:
        case State::PlayGameChrono:
        case State::SelectDifficulty:
            return {State::PlayGame, target};
        case State::SelectEnvironment:
            return {State::PlayGame, State::SelectDifficulty, target};
        case State::SelectDaytime:
            return {State::PlayGame, State::SelectDifficulty, State::SelectEnvironment, target};
        case State::Controls:
            return {State::PlayGame, State::SelectDifficulty, State::SelectEnvironment,
                    State::SelectDaytime, target};
    }
    // A value without a case gets an empty path, so Reach stays where it is and its check fails.
    return {};
}

void Reach(MenuWorld& w, State target) {
    // Screens are visited one at a time, so Controls takes five moves and passes through PlayGame,
    // SelectDifficulty, SelectEnvironment and SelectDaytime.
    for (State s : PathTo(target))
        w.GoTo(s);
    // A fatal assertion needs a void function and returns only from this one: the failure is
    // recorded, but the calling test carries on.
    ASSERT_EQ(w.Menu().CurrentState(), target);
}

const std::vector<State>& AllScreens() {
    // Kept by hand, as nothing ties it to the enum: a screen left out here is skipped by the loops
    // that check camera, colour and panel positions.
    static const std::vector<State> all{State::MainMenu,
                                        State::HangarMenu,
                                        State::CustomPainter,
                                        State::CustomAircraft,
                                        State::Scores,
                                        State::PlayGame,
                                        State::PlayGameDistance,
                                        State::PlayGameChrono,
                                        State::Shop,
                                        State::ShopRewardVideo,
                                        State::Radio,
                                        State::Controls,
                                        State::SelectDifficulty,
                                        State::SelectEnvironment,
                                        State::SelectDaytime};
    return all;
}

}  // namespace

TEST(MenuNavigation, TheScreensKeepTheirNumbers) {
    // The values are not positions in a list: they jump from 8 for Shop to 12 for ShopRewardVideo.
    // Inserting a state without an explicit value would shift the ones after it and fail here.
    const std::pair<State, int> numbers[] = {{State::MainMenu, 0},
                                             {State::HangarMenu, 1},
                                             {State::CustomPainter, 2},
                                             {State::CustomAircraft, 3},
                                             {State::Scores, 4},
                                             {State::PlayGame, 5},
                                             {State::PlayGameDistance, 6},
                                             {State::PlayGameChrono, 7},
                                             {State::Shop, 8},
                                             {State::ShopRewardVideo, 12},
                                             {State::Radio, 13},
                                             {State::Controls, 14},
                                             {State::SelectDifficulty, 15},
                                             {State::SelectEnvironment, 16},
                                             {State::SelectDaytime, 17}};
    for (auto [state, number] : numbers) {
        EXPECT_EQ(static_cast<int>(state), number);
        // The name has to lead back to the same state, so two states can't share one.
        EXPECT_EQ(Menu::StateNamed(Menu::StateName(state)), state);
    }
    // An unknown name gives an empty result rather than falling back to some screen.
    EXPECT_EQ(Menu::StateNamed("Unknown"), std::nullopt);
}

TEST(MenuNavigation, BackGoesToEachScreensParent) {
    struct Case {
        State from;
        const char* levelChoice;  // made before reaching the screen, or nullptr
        // Empty means that Back leaves the menu where it is and logs an error.
        std::optional<State> back;
    };
    // The parent of Controls depends on the level choice: a test flight returns to the hangar,
    // while the other two races return to the time of day.
    const Case cases[] = {
        {State::CustomAircraft, nullptr, State::HangarMenu},
        {State::PlayGame, nullptr, State::MainMenu},
        {State::PlayGameDistance, nullptr, State::PlayGame},
        {State::PlayGameChrono, nullptr, State::PlayGame},
        {State::Shop, nullptr, State::MainMenu},
        {State::ShopRewardVideo, nullptr, State::Shop},
        {State::Radio, nullptr, State::MainMenu},
        {State::SelectDifficulty, "Race_Distance", State::PlayGame},
        {State::SelectEnvironment, nullptr, State::SelectDifficulty},
        {State::SelectDaytime, nullptr, State::SelectEnvironment},
        {State::Controls, "Race_Unlimited", State::SelectDaytime},
        {State::Controls, "Race_Timer", State::SelectDaytime},
        {State::Controls, "Race_TestAircraft", State::HangarMenu},
        // Left by their own controls only.
        {State::MainMenu, nullptr, std::nullopt},
        {State::HangarMenu, nullptr, std::nullopt},
        {State::CustomPainter, nullptr, std::nullopt},
        {State::Scores, nullptr, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Menu::StateName(c.from)) + " after " +
                     (c.levelChoice ? c.levelChoice : "no level choice"));
        // A new world for each row keeps the level choice and the log of one row out of the next,
        // so the error count below starts from nothing.
        MenuWorld w;
        w.Start();
        Reach(w, c.from);
        // Chosen once the screen is reached and directly before Back, so the row's own choice is
        // the one in force when Back is pressed.
        if (c.levelChoice) w.Menu().ChooseLevel(c.levelChoice);
        w.Menu().BackButton();
        // Without a parent the expected screen is the starting one, so a row such as Scores checks
        // that nothing moved.
        EXPECT_EQ(w.Menu().CurrentState(), c.back.value_or(c.from));
        EXPECT_EQ(w.Logged("Back button Error!"), c.back ? 0 : 1);
    }
}

TEST(MenuNavigation, TheBackKeyGoesBackOnceThePanelsHaveArrived) {
    MenuWorld w;
    w.Start();
    w.GoTo(State::PlayGame);
    // Only starts the slide. No frames have run when Escape is pressed, so the key arrives while
    // the panels are still moving.
    w.Menu().NextMenu("SelectDifficulty");
    w.engine->GetInput().PressKey("Escape");
    w.Frame();
    EXPECT_EQ(w.Menu().CurrentState(), State::SelectDifficulty) << "ignored while sliding";
    w.Settle();
    // The early press must have been dropped, not kept for later. Had it taken effect during
    // Settle, the menu would already be on PlayGame and this press would lead on to MainMenu.
    w.engine->GetInput().PressKey("Escape");
    w.Frame();
    EXPECT_EQ(w.Menu().CurrentState(), State::PlayGame);
}

TEST(MenuNavigation, MovingToTheCurrentScreenOrAnUnknownOneDoesNothing) {
    // The first name is the screen already shown, the second belongs to no screen; both must leave
    // the same traces, namely none.
    for (const char* name : {"MainMenu", "Nowhere"}) {
        SCOPED_TRACE(name);
        MenuWorld w;
        w.Start();
        w.Settle();
        // Sounds from starting up are discarded, so anything in the list afterwards comes from the
        // NextMenu call.
        w.played.clear();
        // A marker no refresh would write: if it survives, the coin text was not filled in again.
        w.Menu().m_coins->SetText("untouched");
        w.Menu().NextMenu(name);
        EXPECT_EQ(w.Menu().CurrentState(), State::MainMenu);
        EXPECT_TRUE(w.played.empty());
        EXPECT_FALSE(w.Menu().InputLocked());
        EXPECT_EQ(w.TextOf("CoinsTxt"), "untouched") << "no refresh";
        EXPECT_EQ(w.Get("MainMenu").GetTransform().LocalPosition().x, 0.0f);
    }
}

TEST(MenuNavigation, AMovePlaysTheChangeSoundOnlyWithSoundEffectsOn) {
    // The setting doubles as the expected count: 1 asks for exactly one sound, 0 for none.
    for (int effects : {1, 0}) {
        MenuWorld w;
        w.store.SetInt("AlreadyPlay", 1);
        w.store.SetInt("AllGameSounds", effects);
        w.Start();
        w.GoTo(State::Shop);
        EXPECT_EQ(w.Played("menu_change"), effects);
    }
}

TEST(MenuNavigation, NoControlReactsUntilBothPanelsHaveArrived) {
    MenuWorld w;
    w.Start();
    w.Revisit();  // past the starter tutorial, which blocks the main menu's buttons
    ASSERT_TRUE(w.Tap("PlayButton"));
    ASSERT_EQ(w.Menu().CurrentState(), State::PlayGame);
    const float start = w.engine->GetTime().RunningTime();
    int tries = 0;
    while (w.Menu().InputLocked()) {
        // Ends the test if the lock is never released, instead of looping for good. The limit is
        // three times the expected duration.
        ASSERT_LT(w.engine->GetTime().RunningTime() - start, 1.0f) << "the slide never ends";
        EXPECT_EQ(engine::EventSystem::Current(w.Scene()), nullptr);
        // Whichever of the two screens' controls is on screen, pressing it does nothing.
        if (w.Tap("PlayUnlimited") || w.Tap("ShopButton")) {
            ++tries;
        } else {
            // Lets time move on when neither control can be tapped, for instance while both are
            // off the screen.
            w.Frame();
        }
        EXPECT_EQ(w.Menu().CurrentState(), State::PlayGame);
    }
    // Without at least one press that landed, the loop would have shown nothing about ignored
    // input.
    EXPECT_GT(tries, 0);
    // One screen width at three screen widths a second.
    EXPECT_NEAR(w.engine->GetTime().RunningTime() - start, 1.0f / 3.0f, 0.05f);
    EXPECT_EQ(w.Get("PlayGame").GetTransform().LocalPosition().x, 0.0f);
    EXPECT_EQ(w.Get("MainMenu").GetTransform().LocalPosition().x, -1080.0f);
    // A control that was ignored during the slide works as soon as the lock is gone.
    ASSERT_TRUE(w.Tap("PlayUnlimited"));
    EXPECT_EQ(w.Menu().CurrentState(), State::SelectDifficulty);
}

TEST(MenuNavigation, CameraAndBackgroundLandExactlyOnEveryScreensSetting) {
    for (State target : AllScreens()) {
        SCOPED_TRACE(Menu::StateName(target));
        MenuWorld w;
        w.Start();
        w.Revisit();  // past the starter tutorial, which keeps the camera away
        Reach(w, target);
        w.Settle();
        // Compared below with exact equality, so the end of a slide has to set the target value
        // itself; a blend that merely comes close would fail.
        struct Setting {
            glm::vec3 camera;
            glm::vec4 colour;
        };
        // The settings each screen is given by the content, by the screen's own name.
        const auto& views = w.content.views;
        const auto colour = [&](const char* name) { return views.background.at(name); };
        // The two custom screens share the colour stored as Custom but differ in camera, and the
        // two level screens share a camera but differ in colour. The remaining screens use the
        // hide position and the colour under their own name.
        const Setting expected = [&]() -> Setting {
            switch (target) {
                case State::MainMenu:
                    return {views.main, colour("MainMenu")};
                case State::HangarMenu:
                    return {views.hangar, colour("HangarMenu")};
                case State::CustomPainter:
                    return {views.painter, colour("Custom")};
                case State::CustomAircraft:
                    return {views.hide, colour("Custom")};
                case State::PlayGameDistance:
                    return {views.playGame, colour("PlayGameDistance")};
                case State::PlayGameChrono:
                    return {views.playGame, colour("PlayGameChrono")};
                default:
                    return {views.hide, colour(std::string(Menu::StateName(target)).c_str())};
            }
        }();
        EXPECT_EQ(w.Camera().GetObject().GetTransform().LocalPosition(), expected.camera);
        EXPECT_EQ(w.Camera().clearColour, expected.colour);
        // Covers screens that were passed on the way as well as ones never visited: all but the
        // target must be parked one width to the left.
        for (State other : AllScreens()) {
            const float x =
                w.Get(std::string(Menu::StateName(other))).GetTransform().LocalPosition().x;
            EXPECT_EQ(x, other == target ? 0.0f : -1080.0f) << Menu::StateName(other);
        }
    }
}

TEST(MenuNavigation, SlidesLandExactlyAtAnyFrameRate) {
    // The low rates make steps that don't divide the slide evenly. At 7 frames a second a panel
    // covers about 0.43 of a width per frame, so the third frame would carry it to about 1.29
    // widths if the step were not cut off at the target.
    for (float fps : {7.0f, 24.0f, 30.0f, 59.94f, 60.0f, 144.0f, 1000.0f}) {
        SCOPED_TRACE(fps);
        MenuWorld w;
        w.Start();
        w.Menu().NextMenu("HangarMenu");
        // The camera slide lasts 0.4 s; give it that and two frames more.
        const int frames = static_cast<int>(std::ceil(0.4f * fps)) + 2;
        w.Frames(frames, 1.0f / fps);
        EXPECT_EQ(w.Camera().GetObject().GetTransform().LocalPosition(), w.content.views.hangar);
        EXPECT_EQ(w.Camera().clearColour, w.content.views.background.at("HangarMenu"));
        EXPECT_EQ(w.Get("HangarMenu").GetTransform().LocalPosition(), glm::vec3(0.0f));
        EXPECT_EQ(w.Get("MainMenu").GetTransform().LocalPosition(), glm::vec3(-1080.0f, 0, 0));
        EXPECT_FALSE(w.Menu().InputLocked());
    }
}

TEST(MenuNavigation, ANewMoveRestartsTheCameraFromWhereItWas) {
    MenuWorld w;
    w.Start();
    w.Menu().NextMenu("HangarMenu");
    // The panels arrive after about a third of a second, the camera after 0.4 s.
    while (w.Menu().InputLocked())
        w.Frame();
    // Taken in the short gap where input is free again but the camera still moves, which is what
    // lets a second move begin during the first camera slide.
    const glm::vec3 midway = w.Camera().GetObject().GetTransform().LocalPosition();
    ASSERT_NE(midway, w.content.views.hangar) << "the camera is still on its way";
    w.Menu().NextMenu("MainMenu");
    w.Frame();
    // One slide only: the camera heads back from where it was, not on to the hangar.
    const glm::vec3 next = w.Camera().GetObject().GetTransform().LocalPosition();
    // The camera's movement in one frame must be smaller than the distance it still had to the
    // hangar. Finishing the old slide with a jump before turning back would break this.
    EXPECT_LT(glm::distance(next, midway), glm::distance(midway, w.content.views.hangar));
    w.Settle();
    EXPECT_EQ(w.Camera().GetObject().GetTransform().LocalPosition(), w.content.views.main);
    EXPECT_EQ(w.Camera().clearColour, w.content.views.background.at("MainMenu"));
    // Nothing is left gliding: a camera placed now stays where it was put.
    w.Menu().SetCameraTuto();
    w.Frames(3);
    EXPECT_EQ(w.Camera().GetObject().GetTransform().LocalPosition(), w.content.views.hide);
}

TEST(MenuNavigation, TheMenuStartsOnTheMainMenuWithRewardsClearedAndTheScreenAwake) {
    MenuWorld w;
    w.store.SetInt("AlreadyPlay", 1);
    // Rewards are stored before Start, so the zeros read afterwards show that they were cleared
    // and not merely absent.
    w.store.SetInt("XpReward", 525);
    w.store.SetInt("CoinsReward", 4500);
    w.Start();
    EXPECT_EQ(w.Menu().CurrentState(), State::MainMenu);
    EXPECT_EQ(w.store.GetInt("XpReward"), 0);
    EXPECT_EQ(w.store.GetInt("CoinsReward"), 0);
    EXPECT_TRUE(w.device.ScreenKeptAwake());
    EXPECT_EQ(w.Camera().GetObject().GetTransform().LocalPosition(), w.content.views.main);
    EXPECT_EQ(w.Camera().clearColour, w.content.views.background.at("MainMenu"));
    EXPECT_TRUE(w.Menu().m_eventSystem->Enabled());
}

TEST(MenuNavigation, TheTutorialCameraLooksAwayAndBack) {
    MenuWorld w;
    w.Start();
    // Both camera calls are checked without running a frame, so they must place the camera at once
    // rather than start a slide, and neither may change the current screen.
    w.Menu().SetCameraTuto();
    EXPECT_EQ(w.Camera().GetObject().GetTransform().LocalPosition(), w.content.views.hide);
    w.Menu().ExitCameraTuto();
    EXPECT_EQ(w.Camera().GetObject().GetTransform().LocalPosition(), w.content.views.main);
    EXPECT_EQ(w.Menu().CurrentState(), State::MainMenu);
}
