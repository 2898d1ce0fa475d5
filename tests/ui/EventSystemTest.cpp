// Presses from the input reach the topmost interactable button, only through an active
// event system; the query of what lies under a point sees the same targets.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Raycast.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/TestEngine.h"
#include "tests/ui/UiScene.h"

namespace {

using engine::Button;
using engine::Image;
using engine::Object;
using engine::Scene;
using engine::Text;
using engine::TouchPhase;
using Names = std::vector<std::string>;
using ui_test::AddButton;
using ui_test::AddRect;
using ui_test::UiScene;

// Where most tests press. A 300 by 300 button centred here spans 390 to 690 across and 810 to 1110
// down, in canvas units.
constexpr glm::vec2 kMiddle{540, 960};
constexpr glm::vec2 kButtonSize{300, 300};

// Created without a parent, so a test can deactivate this object without hiding the canvas and its
// buttons.
Object& AddEventSystem(Scene& scene) {
    Object& object = scene.CreateObject("Events");
    object.AddComponent<engine::EventSystem>();
    return object;
}

// Anchors from 0 to 1 stretch the rect over the whole canvas, so it lies over any button whatever
// its place. It carries no image, text or button until the caller adds one.
Object& AddCover(Scene& scene, Object& canvas) {
    return AddRect(scene, canvas, "Cover", {.anchorMin = {0, 0}, .anchorMax = {1, 1}}).GetObject();
}

// Both buttons share one rectangle, and the one created later is on top. A press is never handed
// down: with the upper one greyed, the usable lower one still gets nothing.
TEST(EventSystem, APressGoesToTheTopmostButtonOnlyWhenItIsInteractable) {
    const struct {
        bool lowerInteractable;
        bool upperInteractable;
        Names pressed;
    } cases[] = {
        {true, true, {"Upper"}},
        {false, true, {"Upper"}},
        {true, false, {}},  // a greyed button still catches the press, and does nothing
        {false, false, {}},
    };
    for (const auto& c : cases) {
        // Declared before the scene so that it outlives it; the buttons' actions write their names
        // into this list.
        Names pressed;
        UiScene ui([&](Scene& s, Object& canvas) {
            AddEventSystem(s);
            AddButton(s, canvas, "Lower", kMiddle, kButtonSize, pressed)
                .SetInteractable(c.lowerInteractable);
            AddButton(s, canvas, "Upper", kMiddle, kButtonSize, pressed)
                .SetInteractable(c.upperInteractable);
        });
        ui.FrameWithPointerDown(kMiddle);
        EXPECT_EQ(pressed, c.pressed) << c.lowerInteractable << c.upperInteractable;
    }
}

// Each row lays a differently dressed cover over the same button. An image catches presses unless
// told not to, a text only if told to, and anything disabled or inactive catches nothing.
TEST(EventSystem, WhatIsDrawnOverAButtonBlocksItOnlyIfItCatchesPresses) {
    const struct {
        const char* name;
        std::function<void(Object& cover)> dress;
        bool buttonPressed;
    } cases[] = {
        {"an image", [](Object& o) { o.AddComponent<Image>(); }, false},
        {"an image that catches nothing",
         [](Object& o) { o.AddComponent<Image>().SetRaycastTarget(false); }, true},
        {"a disabled image", [](Object& o) { o.AddComponent<Image>().SetEnabled(false); }, true},
        {"a text", [](Object& o) { o.AddComponent<Text>(); }, true},
        {"a text marked as a target",
         [](Object& o) { o.AddComponent<Text>().SetRaycastTarget(true); }, false},
        {"a greyed button", [](Object& o) { o.AddComponent<Button>().SetInteractable(false); },
         false},
        {"a disabled button on an image",
         [](Object& o) {
             // The disabled button no longer catches the press, but the image beside it still
             // does, so Play stays blocked.
             o.AddComponent<Image>();
             o.AddComponent<Button>().SetEnabled(false);
         },
         false},
        {"a button on an inactive object",
         [](Object& o) {
             // No image is added, as in the greyed button's row, which does block. The different
             // result here can thus come only from the inactive object.
             o.AddComponent<Button>();
             o.SetActive(false);
         },
         true},
    };
    for (const auto& c : cases) {
        Names pressed;
        UiScene ui([&](Scene& s, Object& canvas) {
            AddEventSystem(s);
            AddButton(s, canvas, "Play", kMiddle, kButtonSize, pressed);
            // The cover has to be added after the button: creation order decides which is on top,
            // and an earlier cover would block nothing.
            c.dress(AddCover(s, canvas));
        });
        ui.FrameWithPointerDown(kMiddle);
        EXPECT_EQ(pressed, c.buttonPressed ? Names{"Play"} : Names{}) << c.name;
    }
}

// The counterpart of the test above: the same full-size image, created first, lies beneath the
// button and lets the press reach it.
TEST(EventSystem, ACoverDrawnBeforeAButtonDoesNotBlockIt) {
    Names pressed;
    UiScene ui([&](Scene& s, Object& canvas) {
        AddEventSystem(s);
        AddCover(s, canvas).AddComponent<Image>();
        AddButton(s, canvas, "Play", kMiddle, kButtonSize, pressed);
    });
    ui.FrameWithPointerDown(kMiddle);
    EXPECT_EQ(pressed, Names{"Play"});
}

// The topmost target is the label, which has no button of its own; the press has to climb to the
// button on its parent object.
TEST(EventSystem, APressOnAButtonsLabelPressesTheButton) {
    Names pressed;
    UiScene ui([&](Scene& s, Object& canvas) {
        AddEventSystem(s);
        Button& play = AddButton(s, canvas, "Play", kMiddle, kButtonSize, pressed);
        Object& label = s.CreateObject("Label", &play.GetObject());
        // A text catches nothing by default. Without this the press would meet the button directly
        // and the climb from child to parent would go untested.
        label.AddComponent<Text>().SetRaycastTarget(true);
    });
    ui.FrameWithPointerDown(kMiddle);
    EXPECT_EQ(pressed, Names{"Play"});
}

// Deactivating the object and disabling the component each stop presses on their own. In the last
// row there is no event system at all, so its two flags are not used.
TEST(EventSystem, PressesGoThroughOnlyWhileTheEventSystemIsActive) {
    const struct {
        const char* name;
        bool present;
        bool active;
        bool enabled;
        bool pressed;
    } cases[] = {
        {"active", true, true, true, true},
        {"object inactive", true, false, true, false},
        {"component disabled", true, true, false, false},
        {"no event system", false, true, true, false},
    };
    for (const auto& c : cases) {
        Names pressed;
        UiScene ui([&](Scene& s, Object& canvas) {
            if (c.present) {
                Object& events = AddEventSystem(s);
                events.SetActive(c.active);
                events.GetComponent<engine::EventSystem>()->SetEnabled(c.enabled);
            }
            AddButton(s, canvas, "Play", kMiddle, kButtonSize, pressed);
        });
        ui.FrameWithPointerDown(kMiddle);
        EXPECT_EQ(pressed.size(), c.pressed ? 1u : 0u) << c.name;
        // Switching it back on must bring presses back without replaying the one that was dropped:
        // a row that stopped the first press ends with one entry, not two, and the row that let it
        // through ends with two.
        if (c.present) {
            ui.Get("Events").SetActive(true);
            ui.Get<engine::EventSystem>("Events").SetEnabled(true);
            ui.FrameWithPointerDown(kMiddle);
            EXPECT_EQ(pressed.size(), c.pressed ? 2u : 1u) << c.name << ", switched back on";
        }
    }
}

// The finger is over the button in every row and only the phase differs. A finger that slides onto
// a button, rests there or lifts off it presses nothing; each row has a new scene, so no earlier
// touch plays a part.
TEST(EventSystem, OnlyAFingerThatWentDownThisFramePresses) {
    const struct {
        TouchPhase phase;
        bool pressed;
    } cases[] = {
        {TouchPhase::Began, true},
        {TouchPhase::Moved, false},
        {TouchPhase::Stationary, false},
        {TouchPhase::Ended, false},
    };
    for (const auto& c : cases) {
        Names pressed;
        UiScene ui([&](Scene& s, Object& canvas) {
            AddEventSystem(s);
            AddButton(s, canvas, "Play", kMiddle, kButtonSize, pressed);
        });
        ui.FrameWithTouches({{.id = 3, .position = kMiddle, .phase = c.phase}});
        EXPECT_EQ(pressed.size(), c.pressed ? 1u : 0u) << static_cast<int>(c.phase);
    }
}

// The same finger is reported twice in one frame, as the primary pointer and as a touch. Handling
// both reports separately would put "Play" in the list twice.
TEST(EventSystem, AFingerThatAlsoMovesThePrimaryPointerPressesOnce) {
    Names pressed;
    UiScene ui([&](Scene& s, Object& canvas) {
        AddEventSystem(s);
        AddButton(s, canvas, "Play", kMiddle, kButtonSize, pressed);
    });
    // Set by hand beforehand, so that the frame below carries the pointer press and the touch
    // together.
    ui.Input().pointer = kMiddle;
    ui.Input().primaryPressedThisFrame = true;
    ui.FrameWithTouches({{.id = 0, .position = kMiddle, .phase = TouchPhase::Began}});
    EXPECT_EQ(pressed, Names{"Play"});
}

// Touches are handled in the order given. The event system's state has to be looked at again
// before each one, not once per frame, because an action may switch it off between two fingers.
TEST(EventSystem, EachFingerPressesItsButtonUntilAnActionStopsTheEventSystem) {
    Names pressed;
    UiScene ui([&](Scene& s, Object& canvas) {
        AddEventSystem(s);
        // With a width of 300, Left spans 120 to 420 and Right 660 to 960, so neither finger can
        // reach the other's button.
        AddButton(s, canvas, "Left", {270, 960}, kButtonSize, pressed);
        AddButton(s, canvas, "Right", {810, 960}, kButtonSize, pressed);
    });
    ui.FrameWithTouches({{.id = 1, .position = {270, 960}, .phase = TouchPhase::Began},
                         {.id = 2, .position = {810, 960}, .phase = TouchPhase::Began}});
    EXPECT_EQ(pressed, (Names{"Left", "Right"}));

    // As the menu does when a press starts a slide.
    pressed.clear();
    Object& events = ui.Get("Events");
    // Replaces the action that AddButton gave, so it has to record the name itself. Deactivating
    // the events here happens while the second finger's press is still waiting, and that press
    // must then be dropped.
    ui.Get<Button>("Left").SetAction("Menu.Slide()", [&] {
        pressed.push_back("Left");
        events.SetActive(false);
    });
    // New ids make these fresh touches, not a continuation of fingers 1 and 2.
    ui.FrameWithTouches({{.id = 3, .position = {270, 960}, .phase = TouchPhase::Began},
                         {.id = 4, .position = {810, 960}, .phase = TouchPhase::Began}});
    EXPECT_EQ(pressed, Names{"Left"});
}

// The screen is half the canvas size each way, so the button centred at (540, 960) appears at
// (270, 480), spanning 195 to 345 and 405 to 555. The first point is its centre. The second is its
// far corner, which counts as outside. The third would hit only if pixels were taken for canvas
// units.
TEST(EventSystem, PressPointsAreScreenPixelsOnAScaledCanvas) {
    const struct {
        glm::vec2 point;
        bool pressed;
    } cases[] = {{{270, 480}, true}, {{345, 555}, false}, {{540, 960}, false}};
    for (const auto& c : cases) {
        Names pressed;
        UiScene ui(
            [&](Scene& s, Object& canvas) {
                AddEventSystem(s);
                AddButton(s, canvas, "Play", kMiddle, kButtonSize, pressed);
            },
            {540, 960});
        ui.FrameWithPointerDown(c.point);
        EXPECT_EQ(pressed.size(), c.pressed ? 1u : 0u) << c.point.x << ", " << c.point.y;
    }
}

// Counts, in its frame tick, the presses that reached the buttons.
class PressProbe : public engine::Behaviour {
public:
    // Keeps a reference to the list, not a copy, so the list must outlive the scene that owns the
    // probe.
    PressProbe(Object& owner, const Names& pressed) : Behaviour(owner), m_pressed(pressed) {}
    std::string_view ClassName() const override { return "PressProbe"; }
    // Overwritten at each tick, so it holds the count as it stood at the latest one.
    void FrameTick() override { seen = m_pressed.size(); }
    size_t seen = 0;

private:
    const Names& m_pressed;
};

// The probe reads the list during the frame of the press itself. Were the ticks to run first, it
// would still see an empty list and `seen` would be 0.
TEST(EventSystem, PressesArriveBeforeTheFrameTicks) {
    Names pressed;
    UiScene ui([&](Scene& s, Object& canvas) {
        AddEventSystem(s).AddComponent<PressProbe>(pressed);
        AddButton(s, canvas, "Play", kMiddle, kButtonSize, pressed);
    });
    ui.FrameWithPointerDown(kMiddle);
    EXPECT_EQ(ui.Get<PressProbe>("Events").seen, 1u);
}

// Objects are created from back to front, and a child lies over its parent, so the middle gives
// Label, Boost, Background. The point (100, 100) is outside the button's 390 to 690 span and finds
// only the background.
TEST(ElementsUnderPoint, ListsTheTargetsUnderAPointTopmostFirst) {
    Names unused;
    UiScene ui([&](Scene& s, Object& canvas) {
        AddRect(s, canvas, "Background", {.anchorMin = {0, 0}, .anchorMax = {1, 1}})
            .GetObject()
            .AddComponent<Image>();
        Button& boost = AddButton(s, canvas, "Boost", kMiddle, kButtonSize, unused);
        Object& label = s.CreateObject("Label", &boost.GetObject());
        label.AddComponent<Text>().SetRaycastTarget(true);
        // Glow and Hidden both cover the whole canvas above everything else, so either would head
        // both lists if raycast targeting or the active state were ignored.
        AddRect(s, canvas, "Glow", {.anchorMin = {0, 0}, .anchorMax = {1, 1}})
            .GetObject()
            .AddComponent<Image>()
            .SetRaycastTarget(false);
        Object& hidden =
            AddRect(s, canvas, "Hidden", {.anchorMin = {0, 0}, .anchorMax = {1, 1}}).GetObject();
        hidden.AddComponent<Image>();
        hidden.SetActive(false);
    });
    const struct {
        glm::vec2 point;
        Names under;
    } cases[] = {
        {kMiddle, {"Label", "Boost", "Background"}},
        {{100, 100}, {"Background"}},
    };
    // The vector is also reused between the two points, so the second query has to drop the three
    // results of the first.
    std::vector<Object*> out{&ui.Get("Glow")};  // stale content is dropped
    for (const auto& c : cases) {
        engine::ElementsUnderPoint(ui.Scene(), c.point, out, ui.Screen());
        Names names;
        for (Object* o : out)
            names.push_back(o->Name());
        EXPECT_EQ(names, c.under) << c.point.x << ", " << c.point.y;
    }
}

}  // namespace

namespace {

// Changes the interface from its physics tick, as a crash shows the end-of-run panel.
class OnPhysics : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    std::string_view ClassName() const override { return "OnPhysics"; }
    // The callback is moved out of `act` before it is called. It therefore runs once even if a
    // frame takes several physics steps, and an empty `act` afterwards proves that a step ran.
    void PhysicsTick() override {
        if (act) std::exchange(act, nullptr)();
    }
    // Left empty at construction; a test sets it after the scene is built, and until then the tick
    // does nothing.
    std::function<void()> act;
};

// A press counts for a control only if it began while the control could be seen and used:
// a control that appears, or becomes usable, in the physics of the press's frame takes
// nothing, not even from a finger that stays down; the next press takes it.
TEST(EventSystem, APressBeforeAControlCouldBeSeenDoesNotPressIt) {
    const struct {
        const char* name;
        bool hidden;  // else greyed
    } cases[] = {{"shown", true}, {"made usable", false}};
    // Both ways of being out of reach are tried: an inactive object, and a button that is visible
    // but greyed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Names pressed;
        UiScene ui([&](Scene& s, Object& canvas) {
            AddEventSystem(s);
            Button& panel = AddButton(s, canvas, "Panel", kMiddle, kButtonSize, pressed);
            if (c.hidden) {
                panel.GetObject().SetActive(false);
            } else {
                panel.SetInteractable(false);
            }
            s.CreateObject("Crash").AddComponent<OnPhysics>();
        });
        Button& panel = ui.Get<Button>("Panel");
        // Set after the scene is up, so the change falls in the physics of the next frame, the one
        // that carries the press.
        ui.Get<OnPhysics>("Crash").act = [&] {
            if (c.hidden) {
                panel.GetObject().SetActive(true);
            } else {
                panel.SetInteractable(true);
            }
        };
        ui.FrameWithPointerDown(kMiddle);  // its physics step changes the interface
        // Guards against a hollow pass: with no physics step the panel would have stayed unusable,
        // and the empty list below would prove nothing.
        ASSERT_FALSE(ui.Get<OnPhysics>("Crash").act) << "no physics step ran";
        EXPECT_EQ(pressed, Names{}) << "the press began before the control could be used";
        // Only the flag for a fresh press is cleared; the pointer is left where it is. The panel
        // is usable by now, so this frame shows that holding on is not enough.
        ui.Input().primaryPressedThisFrame = false;  // the finger stays down
        ui.Frame();
        EXPECT_EQ(pressed, Names{});
        // A new press on the panel, which has been usable since the earlier frame, so this one
        // counts.
        ui.FrameWithPointerDown(kMiddle);
        EXPECT_EQ(pressed, Names{"Panel"});
    }
}

// A touch that goes down on a shown control presses it; one that went down in the first
// frame of a scene, which nobody has seen yet, does not.
TEST(EventSystem, TheFirstFrameOfASceneTakesNoPress) {
    // Built on TestEngine directly, so that the test itself decides what the input holds in the
    // very frame that builds the scene.
    Names pressed;
    bool first = true;
    testing_support::TestEngine test([&](Scene& s) {
        Object& canvas = s.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        AddEventSystem(s);
        AddButton(s, canvas, "Play", kMiddle, kButtonSize, pressed);
        // Runs inside the build callback, so the flag tells whether the scene has been built yet.
        first = false;
    });
    engine::UiSystem ui;
    // Added before any frame runs, so the interface system is already at work when the first press
    // arrives.
    test.Engine().AddSystem(ui);
    test.Engine().GetInput().pointer = kMiddle;
    test.Engine().GetInput().primaryPressedThisFrame = true;
    test.Frame();
    // Confirms that the frame just run was the building one; otherwise the missing press could
    // simply mean that there was no button yet.
    ASSERT_FALSE(first);
    EXPECT_EQ(pressed, Names{});
    // The same press is given again in full. The only thing that differs is that a frame has
    // passed with the button in place, and now it goes through.
    test.Engine().GetInput().pointer = kMiddle;
    test.Engine().GetInput().primaryPressedThisFrame = true;
    test.Frame();
    EXPECT_EQ(pressed, Names{"Play"});
}

}  // namespace
