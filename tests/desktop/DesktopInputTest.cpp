/*
 * Checks how SDL events become the engine's per-frame input: pointer, touches, keys, stick and
 * window requests. Hand-made events go through a DesktopInput, which keeps what lasts between
 * frames and writes into an Input that the tests read. Tests of holding and releasing run whole
 * frames through the fixture: begin, handle, end, look at the state, then close the frame so that
 * presses and ended touches go away. Tables of single events use a fresh pair for each row and
 * call Handle alone.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/platform/desktop/DesktopInput.h"

namespace {

using engine::DesktopInput;
using engine::Input;
using engine::PointerSpace;
using engine::TouchPhase;

// A high-DPI window: two pixels a point.
const PointerSpace kSpace{{540, 960}, {1080, 1920}};

// The event starts zeroed, so fields not set here read as 0. The device id can be set to SDL's
// mark for mouse events that it makes up from touches.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event MouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// Finger positions are fractions of the window from its top left, unlike mouse positions, which
// are in window points.
SDL_Event FingerEvent(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// SDL sends further key-down events while a key is held and marks them as repeats; the flag lets a
// test send one.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event ButtonEvent(Uint32 type, SDL_GameControllerButton button) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.button = static_cast<Uint8>(button);
    return e;
}

SDL_Event StickEvent(Sint16 value, Uint8 axis = SDL_CONTROLLER_AXIS_LEFTX) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = axis;
    e.caxis.value = value;
    return e;
}

// One frame as the loop runs it: the events, then the engine's end of frame.
class DesktopInputTest : public ::testing::Test {
protected:
    // Stops before the Input's own end of frame, so a test can still read what happened in this
    // frame. Call EndOfFrame before the next Events, or old presses and ended touches remain.
    void Events(std::initializer_list<SDL_Event> events) {
        input.BeginFrame(state);
        for (const SDL_Event& e : events)
            input.Handle(e, kSpace, state);
        input.EndFrame(kSpace, state);
    }
    void EndOfFrame() { state.EndFrame(); }

    // Looks a touch up by id, so tests need not rely on its place in the array. The result is a
    // copy, and empty if there is no such touch, so check it before reading unless the test has
    // already shown that the touch exists.
    std::optional<engine::Touch> TouchOf(int id) const {
        for (size_t i = 0; i < state.touchCount; ++i) {
            if (state.touches[i].id == id) return state.touches[i];
        }
        return std::nullopt;
    }

    DesktopInput input;
    Input state;
};

TEST(PointerSpaceTest, WindowPointsBecomePixelCentresFromTheBottomLeft) {
    struct Case {
        PointerSpace space;
        glm::ivec2 point;
        glm::vec2 pixel;
    };
    // A point maps to the middle of the pixels it covers, with y flipped. In the doubled space
    // (270, 480) gives x = 270.5 * 2 = 541 and y = 1920 - 480.5 * 2 = 959.
    for (const Case& c : {
             Case{{{540, 960}, {540, 960}}, {0, 0}, {0.5f, 959.5f}},
             Case{{{540, 960}, {540, 960}}, {539, 959}, {539.5f, 0.5f}},
             Case{kSpace, {0, 959}, {1.0f, 1.0f}},
             Case{kSpace, {270, 480}, {541.0f, 959.0f}},
         }) {
        EXPECT_EQ(c.space.FromWindow(c.point.x, c.point.y), c.pixel)
            << c.point.x << "," << c.point.y;
    }
    // Fractions get the flip but no half-point shift: 0.25 * 1080 = 270 and (1 - 0.75) * 1920 =
    // 480.
    EXPECT_EQ(kSpace.FromNormalised(0.25f, 0.75f), glm::vec2(270.0f, 480.0f));
}

TEST_F(DesktopInputTest, MouseIsThePrimaryPointerAndTouchZero) {
    Events({MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20)});
    // 10.5 * 2 = 21 across, and 1920 - 20.5 * 2 = 1879 up from the bottom.
    EXPECT_EQ(state.pointer, glm::vec2(21.0f, 1879.0f));
    EXPECT_TRUE(state.primaryHeld);
    EXPECT_TRUE(state.primaryPressedThisFrame);
    ASSERT_EQ(state.touchCount, 1u);
    EXPECT_EQ(state.touches[0].id, DesktopInput::kMouseTouch);
    EXPECT_EQ(state.touches[0].phase, TouchPhase::Began);
    EndOfFrame();

    Events({MouseMotion(30, 20)});
    EXPECT_EQ(TouchOf(0)->phase, TouchPhase::Moved);
    EXPECT_EQ(TouchOf(0)->position, glm::vec2(61.0f, 1879.0f));
    EndOfFrame();

    Events({MouseButton(SDL_MOUSEBUTTONUP, 30, 20)});
    EXPECT_FALSE(state.primaryHeld);
    EXPECT_TRUE(state.primaryReleasedThisFrame);
    // An ended touch is still listed in the frame of its release, so the game can see the end, and
    // is dropped when that frame closes.
    EXPECT_EQ(TouchOf(0)->phase, TouchPhase::Ended);
    EndOfFrame();
    EXPECT_EQ(state.touchCount, 0u);
}

TEST_F(DesktopInputTest, MouseHoverMovesOnlyThePointer) {
    // No button is down, so the motion must not start a touch.
    Events({MouseMotion(100, 100)});
    EXPECT_EQ(state.pointer, glm::vec2(201.0f, 1719.0f));
    EXPECT_EQ(state.touchCount, 0u);
    EXPECT_FALSE(state.primaryHeld);
}

TEST_F(DesktopInputTest, ClickWithinOneFrameIsSeenPressedThenReleasedNextFrame) {
    // Both events arrive in one frame. The release is put off to the next one, so code that looks
    // once a frame sees the press and then the release.
    Events({MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), MouseButton(SDL_MOUSEBUTTONUP, 10, 20)});
    ASSERT_TRUE(TouchOf(0));
    EXPECT_EQ(TouchOf(0)->phase, TouchPhase::Began);
    EXPECT_TRUE(state.primaryPressedThisFrame);
    EndOfFrame();
    // No new events: the end of the touch comes from the release kept since the last frame.
    Events({});
    EXPECT_EQ(TouchOf(0)->phase, TouchPhase::Ended);
    EXPECT_FALSE(state.primaryHeld);
    EXPECT_TRUE(state.primaryReleasedThisFrame);
    EndOfFrame();
    EXPECT_EQ(state.touchCount, 0u);
}

TEST_F(DesktopInputTest, FingersAreTouchesFromOneAndTheFirstIsThePrimaryPointer) {
    // SDL's finger ids are arbitrary numbers; they map to the small ids 1 and 2, as 0 belongs to
    // the mouse.
    Events({FingerEvent(SDL_FINGERDOWN, 77, 0.25f, 0.75f),
            FingerEvent(SDL_FINGERDOWN, 78, 0.5f, 0.5f)});
    ASSERT_EQ(state.touchCount, 2u);
    EXPECT_EQ(TouchOf(1)->position, glm::vec2(270.0f, 480.0f));
    EXPECT_EQ(TouchOf(2)->position, glm::vec2(540.0f, 960.0f));
    EXPECT_EQ(state.pointer, glm::vec2(270.0f, 480.0f));
    EXPECT_TRUE(state.primaryHeld);
    EndOfFrame();

    Events({FingerEvent(SDL_FINGERMOTION, 78, 0.5f, 0.25f)});
    EXPECT_EQ(TouchOf(2)->phase, TouchPhase::Moved);
    // (1 - 0.25) * 1920 = 1440: a smaller SDL y is higher on the screen.
    EXPECT_EQ(TouchOf(2)->position, glm::vec2(540.0f, 1440.0f));
    EXPECT_EQ(state.pointer, glm::vec2(270.0f, 480.0f)) << "the second finger moved the pointer";
    EndOfFrame();

    Events({FingerEvent(SDL_FINGERUP, 77, 0.25f, 0.75f)});
    EXPECT_EQ(TouchOf(1)->phase, TouchPhase::Ended);
    // The second finger is still down, yet it does not take over as the primary pointer.
    EXPECT_FALSE(state.primaryHeld);
    EndOfFrame();
    // A new finger takes the free id again.
    Events({FingerEvent(SDL_FINGERDOWN, 79, 0.1f, 0.1f)});
    EXPECT_TRUE(TouchOf(1));
}

TEST_F(DesktopInputTest, MouseCopiesOfFingersAreIgnored) {
    // The button event lies at the same spot as the finger, and only its device id shows that it
    // is a copy. Counting it would turn one finger into two touches.
    Events({FingerEvent(SDL_FINGERDOWN, 77, 0.5f, 0.5f),
            MouseButton(SDL_MOUSEBUTTONDOWN, 270, 480, SDL_TOUCH_MOUSEID)});
    EXPECT_EQ(state.touchCount, 1u);
    EXPECT_FALSE(TouchOf(DesktopInput::kMouseTouch));
}

TEST_F(DesktopInputTest, ArrowKeysHoldATouchOnTheirHalfOfTheScreen) {
    struct Case {
        SDL_Keycode key;
        const char* name;
        int touch;
        glm::vec2 at;
    };
    // The key touches sit at a quarter and three quarters of the 1080 pixel width, halfway up: 270
    // and 810 by 960. Both rows share one input, so the first key must be fully released before
    // the second starts.
    for (const Case& c :
         {Case{SDLK_LEFT, "Left", DesktopInput::kLeftKeyTouch, {270.0f, 960.0f}},
          Case{SDLK_RIGHT, "Right", DesktopInput::kRightKeyTouch, {810.0f, 960.0f}}}) {
        SCOPED_TRACE(c.name);
        Events({KeyEvent(SDL_KEYDOWN, c.key)});
        ASSERT_TRUE(TouchOf(c.touch));
        EXPECT_EQ(TouchOf(c.touch)->position, c.at);
        EXPECT_TRUE(TouchOf(c.touch)->fromKey) << "it steers but presses no control";
        EXPECT_TRUE(state.KeyPressed(c.name));
        EXPECT_TRUE(state.KeyHeld(c.name));
        EndOfFrame();

        // Held: the touch stays and a key repeat begins nothing new.
        Events({KeyEvent(SDL_KEYDOWN, c.key, true)});
        // Stationary rather than Began: the repeat neither restarts the touch nor counts as a
        // press, though the key still reads as held.
        EXPECT_EQ(TouchOf(c.touch)->phase, TouchPhase::Stationary);
        EXPECT_FALSE(state.KeyPressed(c.name));
        EXPECT_TRUE(state.KeyHeld(c.name));
        EndOfFrame();

        Events({KeyEvent(SDL_KEYUP, c.key)});
        EXPECT_EQ(TouchOf(c.touch)->phase, TouchPhase::Ended);
        EXPECT_FALSE(state.KeyHeld(c.name));
        EndOfFrame();
        EXPECT_FALSE(TouchOf(c.touch));
    }
}

TEST_F(DesktopInputTest, KeysAndWindowEventsMapToTheGameAndTheWindow) {
    struct Case {
        SDL_Event event;
        const char* pressed;  // nullptr: no key
        DesktopInput::Request request;
    };
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    // Several keys can share one name, such as the Back key with Escape and the keypad's Enter
    // with Return. F11 does two things, a key press and a window request, while an unmapped key
    // such as A does neither.
    for (const Case& c : {
             Case{KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE), "Escape", DesktopInput::Request::None},
             Case{KeyEvent(SDL_KEYDOWN, SDLK_AC_BACK), "Escape", DesktopInput::Request::None},
             Case{KeyEvent(SDL_KEYDOWN, SDLK_F11), "F11", DesktopInput::Request::ToggleFullscreen},
             Case{KeyEvent(SDL_KEYDOWN, SDLK_UP), "Up", DesktopInput::Request::None},
             Case{KeyEvent(SDL_KEYDOWN, SDLK_DOWN), "Down", DesktopInput::Request::None},
             Case{KeyEvent(SDL_KEYDOWN, SDLK_RETURN), "Return", DesktopInput::Request::None},
             Case{KeyEvent(SDL_KEYDOWN, SDLK_KP_ENTER), "Return", DesktopInput::Request::None},
             Case{KeyEvent(SDL_KEYDOWN, SDLK_SPACE), "Space", DesktopInput::Request::None},
             Case{KeyEvent(SDL_KEYDOWN, SDLK_p), "P", DesktopInput::Request::None},
             Case{KeyEvent(SDL_KEYDOWN, SDLK_a), nullptr, DesktopInput::Request::None},
             Case{quit, nullptr, DesktopInput::Request::Quit},
             Case{close, nullptr, DesktopInput::Request::Quit},
         }) {
        // A fresh pair for each row, so the count of pressed keys covers this event alone.
        DesktopInput fresh;
        Input frame;
        // No BeginFrame or EndFrame around it, so the press must be recorded by Handle itself.
        EXPECT_EQ(fresh.Handle(c.event, kSpace, frame), c.request);
        EXPECT_EQ(frame.keysPressedCount, c.pressed ? 1u : 0u);
        if (c.pressed) {
            EXPECT_TRUE(frame.KeyPressed(c.pressed)) << c.pressed;
        }
    }
}

// The window is in the background while it is unfocused, minimised or hidden, until each
// of those is undone.
TEST_F(DesktopInputTest, AnUnfocusedMinimisedOrHiddenWindowIsInTheBackground) {
    auto window = [](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    };
    // Pairs the event that sends the window away with the one that undoes it.
    const struct {
        Uint8 away, back;
    } cases[] = {{SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
                 {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
                 {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}};
    for (const auto& c : cases) {
        DesktopInput input;
        Input frame;
        EXPECT_FALSE(input.InBackground());
        input.Handle(window(c.away), kSpace, frame);
        EXPECT_TRUE(input.InBackground()) << int(c.away);
        // For the focus row this is already the cure, and the later back event merely repeats it.
        // A minimised or hidden window must stay in the background, so the causes have to be
        // tracked apart.
        input.Handle(window(SDL_WINDOWEVENT_FOCUS_GAINED), kSpace, frame);
        if (c.away != SDL_WINDOWEVENT_FOCUS_LOST) {
            EXPECT_TRUE(input.InBackground()) << "focus alone does not bring back " << int(c.away);
        }
        input.Handle(window(c.back), kSpace, frame);
        EXPECT_FALSE(input.InBackground()) << int(c.back);
    }
}

TEST_F(DesktopInputTest, ControllerStickHasADeadZoneAndGrowsFromItWithoutAJump) {
    struct Case {
        Sint16 value;
        bool active;
        float x;
    };
    // Output starts from 0 at the edge of the dead zone instead of jumping. Read as a straight
    // line, 18842 giving 0.5 puts that edge near 4917: (18842 - 4917) / (32767 - 4917) = 0.5.
    for (const Case& c : {Case{0, false, 0.0f}, Case{4000, false, 0.0f}, Case{-4000, false, 0.0f},
                          Case{18842, true, 0.5f}, Case{-18842, true, -0.5f},
                          Case{32767, true, 1.0f}, Case{-32768, true, -1.0f}}) {
        Events({StickEvent(c.value)});
        EXPECT_EQ(state.stickActive, c.active) << c.value;
        EXPECT_NEAR(state.stickX, c.x, 1e-3f) << c.value;
    }
    Events({StickEvent(32767, SDL_CONTROLLER_AXIS_LEFTY)});
    // The last row left the horizontal axis at -32768, and the stick keeps its value between
    // frames. The exact comparison also shows that this extreme, one step beyond 32767, is held to
    // -1.
    EXPECT_EQ(state.stickX, -1.0f) << "the vertical axis steered";
}

TEST_F(DesktopInputTest, ControllerButtonsPressTheKeysOfTheMenusAndTheDPadSteersLikeTheArrows) {
    struct Case {
        SDL_GameControllerButton button;
        const char* key;  // nullptr: a button the game does not use
    };
    for (const Case& c :
         {Case{SDL_CONTROLLER_BUTTON_A, "Return"}, Case{SDL_CONTROLLER_BUTTON_B, "Escape"},
          Case{SDL_CONTROLLER_BUTTON_BACK, "Escape"}, Case{SDL_CONTROLLER_BUTTON_START, "P"},
          Case{SDL_CONTROLLER_BUTTON_DPAD_UP, "Up"}, Case{SDL_CONTROLLER_BUTTON_DPAD_DOWN, "Down"},
          Case{SDL_CONTROLLER_BUTTON_DPAD_LEFT, "Left"},
          Case{SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "Right"},
          Case{SDL_CONTROLLER_BUTTON_X, nullptr}}) {
        DesktopInput fresh;
        Input frame;
        fresh.Handle(ButtonEvent(SDL_CONTROLLERBUTTONDOWN, c.button), kSpace, frame);
        EXPECT_EQ(frame.keysPressedCount, c.key ? 1u : 0u) << c.button;
        if (c.key) {
            EXPECT_TRUE(frame.KeyPressed(c.key)) << c.key;
        }
    }
    // Holding spans frames, so this part goes through the fixture's own input rather than a fresh
    // one.
    Events({ButtonEvent(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT)});
    ASSERT_TRUE(TouchOf(DesktopInput::kLeftKeyTouch)) << "held left, as the Left key holds";
    EndOfFrame();
    Events({ButtonEvent(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_LEFT)});
    EXPECT_EQ(TouchOf(DesktopInput::kLeftKeyTouch)->phase, TouchPhase::Ended);
}

// The steps are one continuous story on the same input, so their order matters. A push past half
// way, about 16384, presses once, and the axis must come back near the middle before it can press
// again: -12000 is under half way but not enough, so the next -30000 gives nothing until 0 has
// been seen.
TEST_F(DesktopInputTest, APushOfTheStickPastHalfWayMovesTheFocusOnceUntilItComesBack) {
    const struct {
        Sint16 value;
        Uint8 axis;
        const char* pressed;  // nullptr: nothing
    } steps[] = {
        {-10000, SDL_CONTROLLER_AXIS_LEFTY, nullptr},  // not yet half way
        {-30000, SDL_CONTROLLER_AXIS_LEFTY, "Up"},     // SDL's y grows downwards
        {-32000, SDL_CONTROLLER_AXIS_LEFTY, nullptr},  // still pushed: no repeat
        {-12000, SDL_CONTROLLER_AXIS_LEFTY, nullptr},  // not back near the middle yet
        {-30000, SDL_CONTROLLER_AXIS_LEFTY, nullptr}, {0, SDL_CONTROLLER_AXIS_LEFTY, nullptr},
        {30000, SDL_CONTROLLER_AXIS_LEFTY, "Down"},   {30000, SDL_CONTROLLER_AXIS_LEFTX, "Right"},
        {0, SDL_CONTROLLER_AXIS_LEFTX, nullptr},      {-30000, SDL_CONTROLLER_AXIS_LEFTX, "Left"},
    };
    // The two axes are tracked apart: "Right" is pressed while the vertical axis is still pushed
    // down at 30000.
    for (const auto& s : steps) {
        Events({StickEvent(s.value, s.axis)});
        EXPECT_EQ(state.keysPressedCount, s.pressed ? 1u : 0u) << s.value;
        if (s.pressed) {
            EXPECT_TRUE(state.KeyPressed(s.pressed)) << s.value;
        }
        // Clears the pressed keys; without it a press would still be counted in the next step,
        // where none is expected.
        EndOfFrame();
    }
}

}  // namespace
