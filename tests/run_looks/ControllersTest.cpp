// What the three steering controllers share: a run keeps only the one chosen in the menu
// (touch by default), and none steers once the aircraft has crashed.
#include <optional>

#include <gtest/gtest.h>

#include "tests/run_looks/SteeringScene.h"

namespace {

using run_looks::Flight;
using run_looks::SteeringScene;

// One controller mode and what should remain of each controller; nullopt is a run for which no
// mode was chosen.
struct Choice {
    std::optional<int> controllerMode;
    bool touch;
    bool joystick;
    bool gyro;
};

class ControllerChoiceTest : public testing::TestWithParam<Choice> {};

TEST_P(ControllerChoiceTest, KeepsOnlyTheChosenControllerAndTheJoystickOnlyWithItsOwn) {
    const Choice& c = GetParam();
    SteeringScene run(Flight{.controllerMode = c.controllerMode});
    engine::Object& player = run.Player();
    // Each line compares presence with a flag, so a controller that should have gone fails the
    // test just as a missing one does.
    EXPECT_EQ(player.GetComponent<game::TouchController>() != nullptr, c.touch);
    EXPECT_EQ(player.GetComponent<game::JoystickController>() != nullptr, c.joystick);
    EXPECT_EQ(player.GetComponent<game::GyroController>() != nullptr, c.gyro);
    // These two are scene objects, not components of the player, so they are looked up by name in
    // the whole scene; both must go whenever the joystick controller does.
    EXPECT_EQ(run.Find("Joystick") != nullptr, c.joystick);
    EXPECT_EQ(run.Find("JoystickHint") != nullptr, c.joystick);
}

INSTANTIATE_TEST_SUITE_P(Modes, ControllerChoiceTest,
                         testing::Values(Choice{std::nullopt, true, false, false},
                                         Choice{0, true, false, false},
                                         Choice{1, false, true, false},
                                         Choice{2, false, false, true}));

// Full input of each kind, from the next tick on.
struct Crashed {
    // The modes carry the same numbers as in the suite above: 0 touch, 1 joystick, 2 gyro. The
    // function must supply the input that this mode's controller reads, or the test would pass
    // without proving anything.
    int controllerMode;
    void (*fullInput)(SteeringScene& run);
};

class WhileDeadTest : public testing::TestWithParam<Crashed> {};

TEST_P(WhileDeadTest, NothingSteers) {
    SteeringScene run(Flight{.controllerMode = GetParam().controllerMode, .rank = 10});
    // The crash comes before the input and before the ticks below, so no tick sees full input with
    // a living player.
    game::Player::SetDead(true);
    GetParam().fullInput(run);
    // Thirty ticks under held input give even slow steering time to show.
    run.Tick(30);
    // Sideways position, roll and camera tilt are checked separately, since a controller could
    // leave one alone and still move another.
    EXPECT_FLOAT_EQ(run.RigX(), 0.0f);
    EXPECT_FLOAT_EQ(run.Roll(), 0.0f);
    EXPECT_FLOAT_EQ(run.Camera().GetTransform().EulerAngles().z, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Controllers, WhileDeadTest,
                         testing::Values(Crashed{0,
                                                 [](SteeringScene& run) { run.Hold(run.Left()); }},
                                         Crashed{1,
                                                 [](SteeringScene& run) {
                                                     // Both fields are set: the stick is held, and pushed
                                                     // all the way to one side.
                                                     run.Input().stickActive = true;
                                                     run.Input().stickX = 1.0f;
                                                 }},
                                         Crashed{2, [](SteeringScene& run) {
                                                     // A device tilted sideways: 0.4 across and -0.9 down
                                                     // has a length of about 0.98, close to plain
                                                     // gravity.
                                                     run.Input().gravity = {0.4f, -0.9f, 0};
                                                 }}));

}  // namespace
