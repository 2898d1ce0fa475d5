// The on-screen joystick: where it appears, what it reports, when it lets go, and the
// game controller's stick standing in for it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "tests/ui/UiScene.h"

namespace {

using engine::Joystick;
using engine::Object;
using engine::Scene;
using engine::Touch;
using engine::TouchPhase;
using engine::UiRect;
using ui_test::AddRect;
using ui_test::UiScene;

// The joystick's zone is the lower half of the screen; its base holds the handle.
Joystick& AddJoystick(Scene& s, Object& canvas) {
    // Spans the full width and the lower half of the height: y 0 to 960 on the 1080 by 1920
    // screen.
    Object& zone =
        AddRect(s, canvas, "Joystick", {.anchorMin = {0, 0}, .anchorMax = {1, 0.5f}}).GetObject();
    auto& joystick = zone.AddComponent<Joystick>();
    // A child of the zone, anchored to the zone's bottom-left corner as a single point, so its
    // size stays 300 by 300 on a zone of any size.
    UiRect& base =
        AddRect(s, zone, "Base", {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .size = {300, 300}});
    // The base and the handle are drawn under the finger, so they are kept from taking presses
    // themselves.
    base.GetObject().AddComponent<engine::Image>().SetRaycastTarget(false);
    // Rests at the middle of the base, so its local position reads directly as the offset from
    // there.
    UiRect& handle = AddRect(s, base.GetObject(), "Handle", {.size = {120, 120}});
    handle.GetObject().AddComponent<engine::Image>().SetRaycastTarget(false);
    // A hint drawn just above the zone, as a child of the joystick: not part of the zone.
    AddRect(
        s, zone, "Hint",
        {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .pivot = {0.5f, 0}, .size = {400, 100}})
        .GetObject()
        .AddComponent<engine::Image>();
    // The joystick finds neither part by name; both have to be handed to it.
    joystick.SetBase(base);
    joystick.SetHandle(handle);
    return joystick;
}

// The id is what ties one finger's touches together from frame to frame; the tests reuse it to go
// on with the same finger.
Touch Finger(int id, glm::vec2 position, TouchPhase phase) {
    return {.id = id, .position = position, .phase = phase};
}

// The members are built in the order they are declared, and joystick and base refer to objects
// inside ui, so ui has to come first.
class JoystickTest : public testing::Test {
protected:
    UiScene ui{[](Scene& s, Object& canvas) { AddJoystick(s, canvas); }};
    Joystick& joystick = ui.Get<Joystick>("Joystick");
    Object& base = ui.Get("Base");
};

// Checks the state right after building, before the test runs a frame.
TEST_F(JoystickTest, IsHiddenAndReleasedUntilAFingerLands) {
    EXPECT_FALSE(joystick.Held());
    EXPECT_FLOAT_EQ(joystick.Horizontal(), 0);
    EXPECT_FALSE(base.ActiveSelf());
}

// The base moves to the finger, so a landing always starts without deflection, wherever in the
// zone it is.
TEST_F(JoystickTest, AppearsWhereTheFingerLandsInsideItsZone) {
    ui.FrameWithTouches({Finger(7, {300, 400}, TouchPhase::Began)});
    EXPECT_TRUE(joystick.Held());
    EXPECT_FLOAT_EQ(joystick.Horizontal(), 0);
    ASSERT_TRUE(base.ActiveSelf());
    // At this screen a canvas unit is one pixel, and the base's pivot is its middle, so this
    // should equal the touch.
    glm::vec2 centre = base.GetComponent<UiRect>()->PivotScreenPosition(ui.Screen());
    EXPECT_FLOAT_EQ(centre.x, 300);
    EXPECT_FLOAT_EQ(centre.y, 400);
}

TEST_F(JoystickTest, AFingerLandingOutsideTheZoneIsIgnored) {
    // The hint spans x 340 to 740 and y 960 to 1060, so this point is on a child of the joystick
    // but above the zone itself.
    ui.FrameWithTouches({Finger(6, {540, 1000}, TouchPhase::Began)});
    EXPECT_FALSE(joystick.Held()) << "on the hint above the zone";
    // Lifts finger 6, so that the next landing is judged on its own.
    ui.FrameWithTouches({});
    ui.FrameWithTouches({Finger(7, {300, 1400}, TouchPhase::Began)});
    EXPECT_FALSE(joystick.Held());
    // Sliding into the zone afterwards does not take hold either: only a landing does.
    ui.FrameWithTouches({Finger(7, {300, 400}, TouchPhase::Moved)});
    EXPECT_FALSE(joystick.Held());
}

// All three ways of losing the finger have to lead to the same released state, including a list of
// touches that never reports an end.
TEST_F(JoystickTest, LetsGoWhenTheFingerLifts) {
    const struct {
        const char* name;
        std::vector<Touch> lastFrame;
    } cases[] = {
        {"the finger ends", {Finger(7, {400, 400}, TouchPhase::Ended)}},
        {"the finger is gone", {}},
        {"only another finger is left", {Finger(8, {400, 400}, TouchPhase::Stationary)}},
    };
    // The cases share one joystick, so each also shows that it can be taken hold of again after
    // the case before.
    for (const auto& c : cases) {
        ui.FrameWithTouches({Finger(7, {300, 400}, TouchPhase::Began)});
        ui.FrameWithTouches({Finger(7, {400, 400}, TouchPhase::Moved)});
        ASSERT_TRUE(joystick.Held()) << c.name;
        ui.FrameWithTouches(c.lastFrame);
        EXPECT_FALSE(joystick.Held()) << c.name;
        EXPECT_FLOAT_EQ(joystick.Horizontal(), 0) << c.name;
        EXPECT_FALSE(base.ActiveSelf()) << c.name;
        // Clears what the case left behind, such as finger 8, before finger 7 lands again.
        ui.FrameWithTouches({});
    }
}

TEST_F(JoystickTest, KeepsFollowingTheFingerThatLandedFirst) {
    ui.FrameWithTouches({Finger(1, {300, 400}, TouchPhase::Began)});
    ui.FrameWithTouches(
        {Finger(1, {375, 400}, TouchPhase::Moved), Finger(2, {900, 300}, TouchPhase::Began)});
    // Finger 1 is 75 from its landing point and the radius is 150, so 75 / 150 = 0.5. Finger 2,
    // far to the right, has no part in it.
    EXPECT_FLOAT_EQ(joystick.Horizontal(), 0.5f);
    // Finger 1 is missing from the list, which ends the hold. It does not pass to the finger that
    // remains.
    ui.FrameWithTouches({Finger(2, {900, 300}, TouchPhase::Stationary)});
    EXPECT_FALSE(joystick.Held()) << "the second finger never held it";
}

TEST_F(JoystickTest, ThePrimaryPointerHoldsItTooUntilReleased) {
    ui.FrameWithPointerDown({500, 200});
    EXPECT_TRUE(joystick.Held());
    // The pointer is changed directly and the button stays held from the frame before. Moving from
    // x 500 to 425 gives -75 / 150 = -0.5, and the 60 upwards does not count.
    ui.Input().pointer = {425, 260};
    ui.Frame();
    EXPECT_FLOAT_EQ(joystick.Horizontal(), -0.5f);
    ui.Input().primaryHeld = false;
    // Set together with primaryHeld, as the two change in the same frame in a real release.
    ui.Input().primaryReleasedThisFrame = true;
    ui.Frame();
    EXPECT_FALSE(joystick.Held());
}

TEST_F(JoystickTest, TheHandleMovesSidewaysWithTheDeflection) {
    ui.FrameWithTouches({Finger(7, {300, 400}, TouchPhase::Began)});
    // The move is 100 to the left and 100 up. It stays within the radius of 150, so the handle
    // follows the full sideways distance.
    ui.FrameWithTouches({Finger(7, {200, 500}, TouchPhase::Moved)});
    glm::vec3 handle = ui.Get("Handle").GetTransform().LocalPosition();
    EXPECT_FLOAT_EQ(handle.x, -100);
    EXPECT_FLOAT_EQ(handle.y, 0);
}

// Builds its own scene because the fixture's callback adds neither an event system nor a button.
TEST_F(JoystickTest, AButtonDrawnOverTheZoneTakesItsPress) {
    std::vector<std::string> pressed;
    UiScene withButton([&](Scene& s, Object& canvas) {
        s.CreateObject("Events").AddComponent<engine::EventSystem>();
        AddJoystick(s, canvas);
        // Covers x 800 to 1000 and y 200 to 400, inside the zone, and is added after the joystick
        // so that it lies over it.
        ui_test::AddButton(s, canvas, "Fire", {900, 300}, {200, 200}, pressed);
    });
    withButton.FrameWithTouches({Finger(7, {900, 300}, TouchPhase::Began)});
    EXPECT_EQ(pressed, std::vector<std::string>{"Fire"});
    EXPECT_FALSE(withButton.Get<Joystick>("Joystick").Held());
}

TEST_F(JoystickTest, TheControllerStickOverridesTheFinger) {
    // The finger stays down through the cases at a deflection of 0.5, a value none of them
    // expects, so a reading taken from the finger would fail.
    ui.FrameWithTouches({Finger(7, {300, 400}, TouchPhase::Began)});
    ui.Input().stickActive = true;
    // Values beyond 1 either way are cut to the range -1 to 1. The 0 case shows that an active
    // stick at rest still overrides the finger.
    const struct {
        float stickX;
        float horizontal;
    } cases[] = {{-0.4f, -0.4f}, {0.0f, 0.0f}, {3.0f, 1.0f}, {-2.0f, -1.0f}};
    for (const auto& c : cases) {
        ui.Input().stickX = c.stickX;
        ui.FrameWithTouches({Finger(7, {375, 400}, TouchPhase::Moved)});
        EXPECT_TRUE(joystick.Held()) << c.stickX;
        EXPECT_FLOAT_EQ(joystick.Horizontal(), c.horizontal) << c.stickX;
    }
    ui.Input().stickActive = false;
    // The finger's hold lasted while the stick was in charge, so its deflection of 75 / 150
    // returns without a new landing.
    ui.FrameWithTouches({Finger(7, {375, 400}, TouchPhase::Moved)});
    EXPECT_FLOAT_EQ(joystick.Horizontal(), 0.5f) << "the finger again";
    ui.FrameWithTouches({});
    ui.Input().stickActive = true;
    ui.Input().stickX = 0.25f;
    ui.Frame();
    EXPECT_TRUE(joystick.Held()) << "the stick alone holds it";
    EXPECT_FLOAT_EQ(joystick.Horizontal(), 0.25f);
    EXPECT_FALSE(base.ActiveSelf()) << "nothing to show where no finger landed";
}

// Held and Horizontal are read straight after hiding, with no frame between, so they cannot rely
// on a later update to clear them. The finger was at full deflection: 150 / 150.
TEST_F(JoystickTest, ReadsAsReleasedWhileItsObjectIsHidden) {
    ui.FrameWithTouches({Finger(7, {300, 400}, TouchPhase::Began)});
    ui.FrameWithTouches({Finger(7, {450, 400}, TouchPhase::Moved)});
    ui.Get("Joystick").SetActive(false);
    EXPECT_FALSE(joystick.Held());
    EXPECT_FLOAT_EQ(joystick.Horizontal(), 0);
}

TEST_F(JoystickTest, ARadiusMustBePositive) {
    EXPECT_THROW(joystick.SetRadius(0), std::invalid_argument);
    // The refused value must not be stored: the radius is still the default.
    EXPECT_FLOAT_EQ(joystick.Radius(), Joystick::kDefaultRadius);
}

// One finger's landing and move, with the deflection expected from it.
struct DeflectionCase {
    glm::ivec2 screen;
    float radius;
    glm::vec2 move;  // pixels from the landing point
    float horizontal;
};

TEST(JoystickDeflection, IsTheSidewaysDistanceOverTheRadiusInReferencePixels) {
    // The move in pixels is divided by the pixels a reference pixel takes, then by the radius. At
    // 540 by 960 that is 37.5 / 0.5 = 75, and 75 / 150 = 0.5. At 1920 by 1080 it is 42.1875 /
    // 0.5625 = 75, again 0.5. At half size, -150 becomes -300, which is -2 and is cut to -1.
    const DeflectionCase cases[] = {
        {{1080, 1920}, 150, {75, 0}, 0.5f},       {{1080, 1920}, 150, {-75, 0}, -0.5f},
        {{1080, 1920}, 150, {300, 0}, 1.0f},      {{1080, 1920}, 150, {-600, 0}, -1.0f},
        {{1080, 1920}, 150, {0, 200}, 0.0f},      {{1080, 1920}, 300, {150, 0}, 0.5f},
        {{540, 960}, 150, {37.5f, 0}, 0.5f},      {{540, 960}, 150, {-150, 90}, -1.0f},
        {{1920, 1080}, 150, {42.1875f, 0}, 0.5f},
    };
    for (const DeflectionCase& c : cases) {
        UiScene ui([](Scene& s, Object& canvas) { AddJoystick(s, canvas); }, c.screen);
        auto& joystick = ui.Get<Joystick>("Joystick");
        joystick.SetRadius(c.radius);
        // A fifth of the way up is inside the zone, the lower half, at any screen size.
        glm::vec2 landing = glm::vec2(c.screen) * glm::vec2(0.5f, 0.2f);
        ui.FrameWithTouches({Finger(1, landing, TouchPhase::Began)});
        ui.FrameWithTouches({Finger(1, landing + c.move, TouchPhase::Moved)});
        EXPECT_FLOAT_EQ(joystick.Horizontal(), c.horizontal)
            << c.screen.x << "x" << c.screen.y << " radius " << c.radius << " move " << c.move.x;
    }
}

// Reads the joystick in its frame tick, as the game's behaviours do.
class StickProbe : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    std::string_view ClassName() const override { return "StickProbe"; }
    // Looks for the joystick on its own object, so the probe has to be added to the object that
    // has one.
    void FrameTick() override { held = GetObject().GetComponent<Joystick>()->Held(); }
    bool held = false;
};

// The joystick must take in the touch before the frame ticks run; otherwise the behaviours would
// read the landing one frame late.
TEST(JoystickFrame, IsFreshForTheFrameTicksOfTheFrameAFingerLands) {
    UiScene ui([](Scene& s, Object& canvas) {
        AddJoystick(s, canvas).GetObject().AddComponent<StickProbe>();
    });
    ui.FrameWithTouches({Finger(1, {300, 400}, TouchPhase::Began)});
    EXPECT_TRUE(ui.Get<StickProbe>("Joystick").held);
}

}  // namespace
