/*
 * Checks the text scripts that play input into the engine: ParseInputScript() turns lines into
 * timed actions or refuses them with a message, and InputScriptPlayer puts the actions on an
 * engine::Input as their time comes. The player tests keep to the cycle of a frame: Apply() with a
 * time that never goes back, then a look at the input, then EndFrame(), which clears what lasts
 * one frame only. The player's two callbacks supply what the script itself does not hold, the
 * place of a named control and the size of the screen; they are left empty where the script needs
 * neither.
 */
#include <gtest/gtest.h>

#include "engine/platform/KeyTouches.h"
#include "engine/platform/headless/InputScript.h"
#include "engine/platform/headless/InputScriptPlayer.h"

using engine::ParseInputScript;
using engine::ScriptAction;

namespace {

TEST(InputScript, ParsesEveryAction) {
    auto actions = ParseInputScript(
        "# a comment\n"
        "0 down 10 20\n"
        "0.5 move 30.5 40\n"
        "\n"
        "1 up\n"
        "1.25 tap 5 6\n"
        "2 tap-ui InterfaceMainMenu.NextMenu(Play Game)\n"
        "2 key Escape\n"
        "3 joystick -0.5\n"
        "3.5 joystick-release\n"
        "4 gravity 0.1 -0.9 0\n"
        "5 key-down Left\n"
        "6 key-up Left\n",
        "script");
    // The text has 13 lines, but the comment and the blank line give no action.
    ASSERT_EQ(actions.size(), 11u);
    using K = ScriptAction::Kind;
    EXPECT_EQ(actions[0].kind, K::Down);
    EXPECT_EQ(actions[0].values.y, 20.0f);
    EXPECT_EQ(actions[1].values.x, 30.5f);
    EXPECT_EQ(actions[2].kind, K::Up);
    // The name runs to the end of the line, so the space inside it is kept.
    EXPECT_EQ(actions[4].name, "InterfaceMainMenu.NextMenu(Play Game)");
    EXPECT_EQ(actions[5].name, "Escape");
    // A single number is stored in x; actions with two or three numbers go on to y and z.
    EXPECT_EQ(actions[6].values.x, -0.5f);
    EXPECT_EQ(actions[8].values, glm::vec3(0.1f, -0.9f, 0.0f));
    EXPECT_EQ(actions[8].line, 11);
    EXPECT_EQ(actions[9].kind, K::KeyDown);
    EXPECT_EQ(actions[9].name, "Left");
    EXPECT_EQ(actions[10].kind, K::KeyUp);
}

TEST(InputScript, BadLinesAreRejectedWithTheirLineNumber) {
    struct Case {
        const char* text;
        const char* says;
    };
    // `says` need only be a part of the message. Two actions may share a time, as two do at 2 s in
    // the script above; only a step back in time is refused.
    for (Case c : {
             Case{"0 tap 1 2\nsoon tap 1 2\n", "script:2: the time must be a number"},
             Case{"-1 up\n", "script:1: the time must be a number of seconds, 0 or more"},
             Case{"2 up\n1 up\n", "script:2: the time goes backwards"},
             Case{"0 fly 1 2\n", "script:1: unknown action \"fly\""},
             Case{"0 tap 1\n", "script:1: tap takes 2 number(s), not 1"},
             Case{"0 down 1 2 3\n", "takes 2 number(s), not 3"},
             Case{"0 move x 2\n", "\"x\" is not a number"},
             Case{"0 key Enter\n", "unknown key \"Enter\""},
             Case{"0 key-down A\n", "unknown key \"A\""},
             Case{"0 key-up\n", "key-up needs a name"},
             Case{"0 tap-ui\n", "tap-ui needs a name"},
             Case{"0 button x\n", "unknown controller button \"x\" (a, b, back, start"},
             Case{"0 button\n", "button needs a name"},
             Case{"0 stick north\n", "the stick goes up, down, left or right, not \"north\""},
             Case{"0 joystick 1.5\n", "the joystick deflection must lie in -1..1"},
             Case{"0 gravity 0 nan 1\n", "\"nan\" is not a number"},
             Case{"0 tap 1 1e50\n", "\"1e50\" is out of range"},
             Case{"0\n", "an action must follow the time"},
         }) {
        try {
            ParseInputScript(c.text, "script");
            // Records the failure and goes on, so one accepted line does not hide the cases after
            // it.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const engine::InputScriptError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos)
                << e.what() << "\n should say: " << c.says;
        }
    }
}

TEST(InputScript, MissingFileIsNamed) {
    EXPECT_THROW(
        {
            try {
                engine::LoadInputScript("/nonexistent/script.txt");
            } catch (const engine::InputScriptError& e) {
                EXPECT_NE(std::string(e.what()).find("/nonexistent/script.txt"), std::string::npos);
                // The inner catch looks at the message and passes the exception on, because
                // EXPECT_THROW has to see it as well. If nothing is thrown, the outer check fails.
                throw;
            }
        },
        engine::InputScriptError);
}

TEST(InputScriptPlayer, TapPressesForOneFrameThenLifts) {
    engine::Input input;
    engine::InputScriptPlayer player(ParseInputScript("0.1 tap 100 200\n", "s"), {}, {});
    // Before its time the action leaves the input alone.
    player.Apply(0.0, input);
    EXPECT_FALSE(input.primaryHeld);
    player.Apply(0.1, input);
    EXPECT_TRUE(input.primaryPressedThisFrame);
    EXPECT_EQ(input.touchCount, 1u);
    EXPECT_EQ(input.touches[0].phase, engine::TouchPhase::Began);
    EXPECT_EQ(input.pointer, glm::vec2(100, 200));
    // A tap takes two frames, a press and a release, so after the press the script is not over
    // yet.
    EXPECT_FALSE(player.Finished());
    // Closes the frame, as the engine would, before the next Apply() starts another.
    input.EndFrame();
    player.Apply(0.2, input);
    EXPECT_FALSE(input.primaryHeld);
    // The release comes with the next Apply(); the script has no line for it. The touch stays in
    // the list as Ended for this one frame, and EndFrame() then removes it, which leaves a count
    // of 0.
    EXPECT_TRUE(input.primaryReleasedThisFrame);
    EXPECT_EQ(input.touches[0].phase, engine::TouchPhase::Ended);
    EXPECT_TRUE(player.Finished());
    input.EndFrame();
    EXPECT_EQ(input.touchCount, 0u);
}

TEST(InputScriptPlayer, HeldFingerMovesAndStaysUntilUp) {
    engine::Input input;
    engine::InputScriptPlayer player(ParseInputScript("0 down 10 10\n0.5 move 50 10\n1 up\n", "s"),
                                     {}, {});
    player.Apply(0.0, input);
    input.EndFrame();
    // Nothing is due at 0.25 s, but the finger is still down, so its touch is reported as
    // Stationary and not dropped.
    player.Apply(0.25, input);
    EXPECT_EQ(input.touches[0].phase, engine::TouchPhase::Stationary);
    EXPECT_TRUE(input.primaryHeld);
    input.EndFrame();
    player.Apply(0.5, input);
    // The phase is Moved in the frame in which the new position arrives.
    EXPECT_EQ(input.touches[0].phase, engine::TouchPhase::Moved);
    EXPECT_EQ(input.touches[0].position, glm::vec2(50, 10));
    input.EndFrame();
    player.Apply(1.0, input);
    EXPECT_FALSE(input.primaryHeld);
}

TEST(InputScriptPlayer, TapUiTapsTheCentreTheLocatorGivesAndFailsOnAMissingElement) {
    engine::Input input;
    // Knows a single control; for other names it returns nothing, which the player must treat as
    // an error.
    auto locator = [](std::string_view name) -> std::optional<glm::vec2> {
        if (name == "Play") return glm::vec2(540, 960);
        return std::nullopt;
    };
    engine::InputScriptPlayer player(ParseInputScript("0 tap-ui Play\n1 tap-ui Gone\n", "s"),
                                     locator, {});
    player.Apply(0.0, input);
    EXPECT_EQ(input.pointer, glm::vec2(540, 960));
    EXPECT_TRUE(input.primaryPressedThisFrame);
    input.EndFrame();
    // Lets the first tap lift. "Gone" is not looked up until it is due at 1 s, so this call passes
    // and only the next one throws.
    player.Apply(0.5, input);
    EXPECT_THROW(player.Apply(1.0, input), engine::InputScriptError);
}

TEST(InputScriptPlayer, KeysJoystickAndGravityReachTheInput) {
    engine::Input input;
    engine::InputScriptPlayer player(
        ParseInputScript("0 key Left\n0 joystick 0.75\n0 gravity 0.5 -0.5 0\n1 joystick-release\n",
                         "s"),
        {}, {});
    // All three actions carry time 0, so one Apply() carries them all out.
    player.Apply(0.0, input);
    EXPECT_TRUE(input.KeyPressed("Left"));
    EXPECT_TRUE(input.stickActive);
    EXPECT_EQ(input.stickX, 0.75f);
    EXPECT_EQ(input.gravity, glm::vec3(0.5f, -0.5f, 0.0f));
    input.EndFrame();
    // `key` presses for one frame only: once the frame has ended the key no longer counts as
    // pressed.
    EXPECT_FALSE(input.KeyPressed("Left"));
    // The stick, in contrast, is let go by an action of its own.
    player.Apply(1.0, input);
    EXPECT_FALSE(input.stickActive);
}

TEST(InputScriptPlayer, ControllerButtonsAndStickPushesPressTheKeysTheDesktopsWould) {
    // Buttons and stick pushes arrive as key presses: the directions of pad and stick become arrow
    // keys, "b" and "back" both become Escape. The last two rows are plain keys, which pass
    // through under their own names.
    const struct {
        const char* line;
        const char* key;
    } cases[] = {
        {"0 button a\n", "Return"},    {"0 button b\n", "Escape"},
        {"0 button back\n", "Escape"}, {"0 button start\n", "P"},
        {"0 button dpup\n", "Up"},     {"0 button dpdown\n", "Down"},
        {"0 button dpleft\n", "Left"}, {"0 button dpright\n", "Right"},
        {"0 stick up\n", "Up"},        {"0 stick down\n", "Down"},
        {"0 stick left\n", "Left"},    {"0 stick right\n", "Right"},
        {"0 key Up\n", "Up"},          {"0 key P\n", "P"},
    };
    for (const auto& c : cases) {
        engine::Input input;
        engine::InputScriptPlayer player(ParseInputScript(c.line, "s"), {}, {});
        player.Apply(0.0, input);
        // Exactly one press, so a button does not also report a second key.
        EXPECT_EQ(input.keysPressedCount, 1u) << c.line;
        EXPECT_TRUE(input.KeyPressed(c.key)) << c.line;
    }
}

// Held as a keyboard holds them: a key presses once when it goes down and stays held until it
// goes up; Left and Right each hold a steering touch in the middle of their half.
TEST(InputScriptPlayer, HeldKeysPressOnceAndLeftAndRightHoldATouchOnTheirHalf) {
    engine::Input input;
    // Return goes up at 1 s without ever having gone down, which the player must accept. The
    // second callback gives the screen size that places the steering touches.
    engine::InputScriptPlayer player(
        ParseInputScript("0 key-down Left\n0.5 key-down Right\n1 key-up Left\n1 key-up Return\n",
                         "s"),
        {}, [] { return glm::vec2(1080, 1920); });
    // Searches the list anew at each use, because Apply() and EndFrame() add and remove touches.
    auto touch = [&](int id) { return engine::FindTouch(input, id); };
    player.Apply(0.0, input);
    EXPECT_TRUE(input.KeyPressed("Left"));
    EXPECT_TRUE(input.KeyHeld("Left"));
    ASSERT_TRUE(touch(engine::kLeftKeyTouch));
    // The middle of the left half: a quarter of 1080 is 270, and half of 1920 is 960. The right
    // half has its middle at three quarters, 810.
    EXPECT_EQ(touch(engine::kLeftKeyTouch)->position, glm::vec2(270, 960));
    EXPECT_TRUE(touch(engine::kLeftKeyTouch)->fromKey);
    EXPECT_FALSE(input.primaryHeld) << "a key's touch presses no control";
    input.EndFrame();
    player.Apply(0.25, input);
    // Still held but not pressed anew, so holding a key does not repeat the press.
    EXPECT_FALSE(input.KeyPressed("Left"));
    EXPECT_TRUE(input.KeyHeld("Left"));
    ASSERT_TRUE(touch(engine::kLeftKeyTouch));
    EXPECT_EQ(touch(engine::kLeftKeyTouch)->phase, engine::TouchPhase::Stationary);
    input.EndFrame();
    // Right goes down while Left is still held; each key has a touch of its own, told apart by its
    // id.
    player.Apply(0.5, input);
    EXPECT_TRUE(input.KeyPressed("Right"));
    ASSERT_TRUE(touch(engine::kRightKeyTouch));
    EXPECT_EQ(touch(engine::kRightKeyTouch)->position, glm::vec2(810, 960));
    input.EndFrame();
    player.Apply(1.0, input);
    EXPECT_FALSE(input.KeyHeld("Left"));
    // Letting go of Left must leave Right and its touch as they were.
    EXPECT_TRUE(input.KeyHeld("Right"));
    EXPECT_FALSE(input.KeyHeld("Return"));
    ASSERT_TRUE(touch(engine::kLeftKeyTouch));
    // The finished touch can be seen for one last frame as Ended; after EndFrame() only the right
    // one remains.
    EXPECT_EQ(touch(engine::kLeftKeyTouch)->phase, engine::TouchPhase::Ended);
    input.EndFrame();
    EXPECT_FALSE(touch(engine::kLeftKeyTouch));
    EXPECT_TRUE(touch(engine::kRightKeyTouch));
}

}  // namespace
