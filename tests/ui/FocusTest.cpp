// The keyboard's and controller's focus: which control it starts on, where the arrows take
// it, what presses it, and what hides its highlight.
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/services/DeviceServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Focus.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "tests/ui/UiScene.h"

namespace {

using engine::Button;
using engine::FocusDirection;
using engine::FocusSpot;
using engine::Object;
using engine::Scene;
using Names = std::vector<std::string>;
using ui_test::AddButton;
using ui_test::UiScene;

// Half of this is 150 to each side of a centre and 75 above and below. The column tests depend on
// those spans: Top, centred at y 1500, reaches from 1425 to 1575, while Middle, centred at 1000,
// ends at 1075, so a cover starting between the two hides just Top.
constexpr glm::vec2 kSize{300, 150};

// Builds the centre and its bounds from one point, so the two cannot disagree. Spot({162, 410})
// gives bounds from (12, 335) to (312, 485).
FocusSpot Spot(glm::vec2 centre, glm::vec2 size = kSize) {
    return {centre, {centre - size * 0.5f, centre + size * 0.5f}};
}

// Turns "nothing focused" into a name of its own, so a failed comparison prints "(none)" instead
// of reading through a null pointer.
std::string FocusedName(const UiScene& ui) {
    const Button* b = ui.Focus().Focused();
    return b ? b->GetObject().Name() : "(none)";
}

// NearestInDirection answers with an index into the list, or -1 when nothing lies that way. The
// starting spot is itself in the list and must not be the answer, as the -1 cases show.
TEST(NearestInDirection, PrefersWhatLiesStraightAheadAndIgnoresWhatIsBehindOrInTheSameRow) {
    // A main-menu shape: one wide control on top, a row of four, a row of two.
    const std::vector<FocusSpot> spots{Spot({540, 600}, {640, 140}),
                                       Spot({162, 410}),
                                       Spot({414, 410}),
                                       Spot({666, 410}),
                                       Spot({918, 410}),
                                       Spot({300, 230}),
                                       Spot({780, 230})};
    // Sideways distance settles most of these. From 6 at x 780 going up, 3 is 114 away and 4 is
    // 138 away, so 3 wins. From 0 going down, 2 and 3 are both 126 to the side and 190 below, so
    // the earlier index wins. Going left from 0, whose left edge is at x 220, control 1 has its
    // centre beyond that edge at 162 while control 2 at 414 does not. Changing a coordinate can
    // turn a tie into a clear winner and alter the expected index.
    const struct {
        int from;
        FocusDirection direction;
        int expected;
    } cases[] = {
        {0, FocusDirection::Down, 2},  // nearest below, the first of two as near
        {0, FocusDirection::Up, -1},   // nothing above
        {0, FocusDirection::Left, 1},  // past its left edge, so to the left
        {2, FocusDirection::Left, 1},  {2, FocusDirection::Right, 3},
        {1, FocusDirection::Left, -1}, {4, FocusDirection::Right, -1},
        {4, FocusDirection::Down, 6},  {1, FocusDirection::Down, 5},
        {6, FocusDirection::Up, 3},    {5, FocusDirection::Up, 2},
        {3, FocusDirection::Up, 0},
    };
    // The direction is printed as a number because the enum is cast to int, so a failure is read
    // against the order of FocusDirection's values.
    for (const auto& c : cases) {
        EXPECT_EQ(engine::NearestInDirection(spots, spots[c.from], c.direction), c.expected)
            << "from " << c.from << " direction " << static_cast<int>(c.direction);
    }
    // A neighbour a little higher in the same row is to the side, not above.
    const std::vector<FocusSpot> row{Spot({200, 400}), Spot({600, 420})};
    // The second centre is 20 higher, but at y 420 it is still under the first spot's top edge at
    // 475, so Up finds nothing.
    EXPECT_EQ(engine::NearestInDirection(row, row[0], FocusDirection::Up), -1);
    EXPECT_EQ(engine::NearestInDirection(row, row[0], FocusDirection::Right), 1);
}

// Three buttons in a column, Top over Middle over Bottom, and one to the right of Middle.
UiScene Column(Names& pressed, std::function<void(Scene&, Object&)> more = {}) {
    // The callback outlives this function, so it copies more, which is a parameter. It keeps
    // pressed by reference because the buttons must write into the test's own list. That list
    // therefore has to outlive the scene, which is why the tests declare it first.
    return UiScene([&pressed, more](Scene& s, Object& canvas) {
        // The event system sits on an object of its own, named so that a test can find it and
        // switch it off.
        s.CreateObject("Events").AddComponent<engine::EventSystem>();
        // On the 1080 by 1920 screen this spans x 390 to 690 and y 1425 to 1575, wholly above the
        // 0.7 line at y 1344 where the covers used further down begin.
        AddButton(s, canvas, "Top", {540, 1500}, kSize, pressed);
        AddButton(s, canvas, "Middle", {540, 1000}, kSize, pressed);
        // Level with Middle but further right. It gives Left and Right somewhere to go, and it is
        // what Middle has to beat when Top drops out: equal in height, Middle wins by being
        // further left.
        AddButton(s, canvas, "Side", {900, 1000}, kSize, pressed);
        AddButton(s, canvas, "Bottom", {540, 500}, kSize, pressed);
        // Runs last so that it can look up the buttons by name, and so that a rect it adds to the
        // canvas comes after them and lies over them.
        if (more) more(s, canvas);
    });
}

// Both halves use the same column, so the primary mark is the one difference between starting on
// Top and starting on Bottom.
TEST(Focus, StartsOnThePrimaryControlElseTheTopLeftOne) {
    Names pressed;
    UiScene plain = Column(pressed);
    plain.Frame();
    EXPECT_EQ(FocusedName(plain), "Top");
    // The highlight shows from the first frame, before any key or pointer input.
    EXPECT_TRUE(plain.Focus().Shown());

    UiScene marked = Column(pressed, [](Scene&, Object& canvas) {
        // Bottom is the lowest button, so position alone could not have chosen it.
        canvas.FindChild("Bottom")->GetComponent<Button>()->SetPrimary(true);
    });
    marked.Frame();
    EXPECT_EQ(FocusedName(marked), "Bottom");
}

// Every FrameWithKeys call is one frame with those keys, so the focus carries over from one step
// to the next and the steps cannot be reordered.
TEST(Focus, ArrowsMoveItAndEnterOrSpacePressesItOnce) {
    Names pressed;
    UiScene ui = Column(pressed);
    ui.Frame();
    ui.FrameWithKeys({"Down"});
    EXPECT_EQ(FocusedName(ui), "Middle");
    ui.FrameWithKeys({"Right"});
    EXPECT_EQ(FocusedName(ui), "Side");
    ui.FrameWithKeys({"Right"});
    EXPECT_EQ(FocusedName(ui), "Side") << "nothing further right: it stays";
    // Goes back from Side to Middle, so the Down that follows starts in the column again.
    ui.FrameWithKeys({"Left"});
    ui.FrameWithKeys({"Down"});
    EXPECT_EQ(FocusedName(ui), "Bottom");
    ui.FrameWithKeys({"Return"});
    // Comparing the whole list checks the count as well as the name: a second press of Bottom in
    // that frame would fail here.
    EXPECT_EQ(pressed, Names{"Bottom"});
    // Both keys arrive in one frame. The move takes the focus from Bottom to Middle and Space is
    // not acted on, so neither button is pressed.
    ui.FrameWithKeys({"Up", "Space"});
    EXPECT_EQ(pressed, Names{"Bottom"}) << "one key acts a frame: the move came first";
    EXPECT_EQ(FocusedName(ui), "Middle");
    ui.FrameWithKeys({"Space"});
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(pressed, (Names{"Bottom", "Middle"}));
}

// Records, in its frame tick, whether the frame had a tap anywhere or its key.
class TapAnywhereProbe : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    std::string_view ClassName() const override { return "TapAnywhereProbe"; }
    // Adds one entry a frame, so the last entry belongs to the latest frame. The test relies on
    // the focus having dealt with the key before the frame ticks run; otherwise the probe would
    // still see the press.
    void FrameTick() override { seen.push_back(GetEngine().GetInput().PressedAnywhere()); }
    std::vector<bool> seen;
};

// The two passes differ in whether there is a button to press. With one, Enter goes to the button
// and the probe must see no tap; without one, nothing uses the key and the probe must see it.
TEST(Focus, ItsConfirmIsUsedUpSoATapAnywhereDoesNotAlsoSeeIt) {
    for (bool withControl : {true, false}) {
        Names pressed;
        UiScene ui([&](Scene& s, Object& canvas) {
            s.CreateObject("Events").AddComponent<engine::EventSystem>();
            s.CreateObject("Probe").AddComponent<TapAnywhereProbe>();
            if (withControl) AddButton(s, canvas, "Play", {540, 960}, kSize, pressed);
        });
        // The test runs no frame beforehand, so the focus has to settle on Play and press it
        // within this same frame.
        ui.FrameWithKeys({"Return"});
        EXPECT_EQ(pressed, withControl ? Names{"Play"} : Names{});
        // With no control to press, Enter is the keyboard's tap anywhere.
        EXPECT_EQ(ui.Get<TapAnywhereProbe>("Probe").seen.back(), !withControl) << withControl;
    }
}

// After a pointer press, the next key has one job, bringing the highlight back. It is tried with a
// moving key and with a confirming key, since either could act by mistake.
TEST(Focus, APointerPressHidesTheHighlightUntilAKeyBringsItBackWithoutActing) {
    Names pressed;
    UiScene ui = Column(pressed);
    ui.Frame();
    // The point (100, 100) misses all four buttons, so the highlight goes because of the press
    // itself and not because a control was pressed.
    ui.FrameWithPointerDown({100, 100});  // on nothing
    EXPECT_FALSE(ui.Focus().Shown());
    ui.FrameWithKeys({"Down"});
    EXPECT_TRUE(ui.Focus().Shown());
    EXPECT_EQ(FocusedName(ui), "Top") << "the first key only shows where the focus is";
    ui.FrameWithPointerDown({100, 100});
    ui.FrameWithKeys({"Return"});
    // Covers the whole test: neither the pointer presses on nothing nor the Return that brought
    // the highlight back pressed a button.
    EXPECT_TRUE(pressed.empty());
    EXPECT_TRUE(ui.Focus().Shown());
}

// Here Top is unusable from the start, because each change is made while the scene is being built.
// The next test makes such changes after the focus has settled.
TEST(Focus, SkipsControlsThatCannotBePressedWhereTheyAre) {
    const struct {
        const char* what;
        std::function<void(Scene&, Object& canvas, Object& top)> dress;
    } cases[] = {
        {"greyed",
         [](Scene&, Object&, Object& top) { top.GetComponent<Button>()->SetInteractable(false); }},
        {"inactive", [](Scene&, Object&, Object& top) { top.SetActive(false); }},
        {"off the screen",
         [](Scene&, Object&, Object& top) {
             // With the button 300 wide, a centre at x -1000 puts its right edge at -850, so no
             // part of it is on the screen. Its height is unchanged, so it would still be the
             // topmost choice.
             top.GetTransform().SetLocalPosition({-1000, 1500, 0});
         }},
        {"covered",
         [](Scene& s, Object& canvas, Object&) {
             // Anchored from 0.7 of the height to the top, this covers y 1344 to 1920 and so all
             // of Top, while Middle ends at 1075. The rect needs the image, as a bare rect takes
             // no presses.
             ui_test::AddRect(s, canvas, "Cover", {.anchorMin = {0, 0.7f}, .anchorMax = {1, 1}})
                 .GetObject()
                 .AddComponent<engine::Image>();
         }},
    };
    for (const auto& c : cases) {
        Names pressed;
        UiScene ui = Column(pressed, [&](Scene& s, Object& canvas) {
            // The button already exists here, because Column calls this after adding its four
            // buttons.
            c.dress(s, canvas, *canvas.FindChild("Top"));
        });
        ui.Frame();
        EXPECT_EQ(FocusedName(ui), "Middle") << c.what;
        // Top would be the answer to Up if it were still counted. With it left out nothing lies
        // above Middle, so the focus stays.
        ui.FrameWithKeys({"Up"});
        EXPECT_EQ(FocusedName(ui), "Middle") << c.what << ": the arrow does not reach it";
    }
}

// The focus keeps what it found of the interface until the interface changes: each way of
// changing it is seen on the next frame, with no key pressed.
TEST(Focus, SeesAControlLeaveAfterItSettledThere) {
    // Each change gets the scene as well as the button, because some cases act on a cover or a
    // canvas and leave the button itself alone.
    const struct {
        const char* what;
        std::function<void(UiScene&, Object& top)> change;
    } cases[] = {
        {"greyed",
         [](UiScene&, Object& top) { top.GetComponent<Button>()->SetInteractable(false); }},
        {"switched off",
         [](UiScene&, Object& top) { top.GetComponent<Button>()->SetEnabled(false); }},
        {"inactive", [](UiScene&, Object& top) { top.SetActive(false); }},
        {"removed",
         [](UiScene& ui, Object& top) {
             // The removal waits for the end of a frame, so this case runs one itself and the
             // loop's own frame then meets a scene without Top. Do not use top after that frame.
             ui.Scene().Remove(top);
             ui.Frame();  // removal takes effect at the frame's end
         }},
        {"its button removed",
         [](UiScene& ui, Object& top) {
             // Removes the component and leaves the object in place, so the focus has to notice a
             // missing button and not just a missing object.
             ui.Scene().Remove(*top.GetComponent<Button>());
             ui.Frame();
         }},
        {"moved off the screen",
         [](UiScene&, Object& top) {
             top.GetTransform().SetLocalPosition({-1000, 1500, 0});
         }},
        // Anchored to the top-left corner, its position lifts it above the screen.
        {"anchored off the screen",
         [](UiScene&, Object& top) {
             // The position is now counted from the top edge: 1500 above 1920 puts the centre at y
             // 3420.
             top.GetComponent<engine::UiRect>()->SetAnchors({0, 1}, {0, 1});
         }},
        {"squashed flat",
         [](UiScene&, Object& top) {
             // A rect without size contains no point, so no press could land on it.
             top.GetComponent<engine::UiRect>()->SetSizeDelta({0, 0});
         }},
        {"covered by a new image",
         [](UiScene& ui, Object&) {
             // Added after the buttons, so it lies over them, and it covers y 1344 to 1920.
             ui_test::AddRect(ui.Scene(), ui.Get("Canvas"), "Cover",
                              {.anchorMin = {0, 0.7f}, .anchorMax = {1, 1}})
                 .GetObject()
                 .AddComponent<engine::Image>();
         }},
        {"covered by an image that starts to take presses",
         [](UiScene& ui, Object&) { ui.Get<engine::Image>("Veil").SetRaycastTarget(true); }},
        {"covered by a text that starts to take presses",
         [](UiScene& ui, Object&) { ui.Get<engine::Text>("Caption").SetRaycastTarget(true); }},
        {"covered when a bare rect over it gets an image",
         [](UiScene& ui, Object&) { ui.Get("Pane").AddComponent<engine::Image>(); }},
        {"narrowed to nothing",
         [](UiScene& ui, Object& top) {
             // SetWidth takes the screen because it sets the finished width, which can depend on
             // the size of the canvas at that screen.
             top.GetComponent<engine::UiRect>()->SetWidth(0, ui.Screen());
         }},
        {"put under another canvas that is off",
         [](UiScene& ui, Object& top) { top.SetParent(&ui.Get("Hidden"), false); }},
    };
    for (const auto& c : cases) {
        Names pressed;
        // Every case gets the same dormant extras, each of which one case wakes up. They must not
        // affect the focus until then, which the check for Top after the first frame confirms.
        UiScene ui = Column(pressed, [](Scene& s, Object& canvas) {
            auto& veil =
                ui_test::AddRect(s, canvas, "Veil", {.anchorMin = {0, 0.7f}, .anchorMax = {1, 1}})
                    .GetObject()
                    .AddComponent<engine::Image>();
            // Without this the veil would cover Top from the first frame and the focus would start
            // on Middle.
            veil.SetRaycastTarget(false);
            // Nothing is switched off here, unlike for the veil: a new text does not take presses
            // until it is told to.
            ui_test::AddRect(s, canvas, "Caption", {.anchorMin = {0, 0.7f}, .anchorMax = {1, 1}})
                .GetObject()
                .AddComponent<engine::Text>();
            // No image or text is added, so this rect covers Top without taking its presses.
            ui_test::AddRect(s, canvas, "Pane", {.anchorMin = {0, 0.7f}, .anchorMax = {1, 1}});
            Object& hidden = s.CreateObject("Hidden");
            // A second canvas, separate from the one holding the buttons, and off, so a control
            // moved under it is out of reach.
            hidden.AddComponent<engine::Canvas>().SetEnabled(false);
        });
        ui.Frame();
        // Proves the focus had settled on Top, so that finding it on Middle later is due to the
        // change. ASSERT leaves the whole test, so the remaining cases are skipped if this fails.
        ASSERT_EQ(FocusedName(ui), "Top") << c.what;
        c.change(ui, ui.Get("Top"));
        // No key is pressed in this frame: the focus has to notice the change by itself.
        ui.Frame();
        EXPECT_EQ(FocusedName(ui), "Middle") << c.what;
        ui.FrameWithKeys({"Up"});
        EXPECT_EQ(FocusedName(ui), "Middle") << c.what << ": the arrow does not reach it";
    }
}

// The opposite direction: a control that comes back must be reachable by the arrows, yet must not
// pull the focus away from where it settled.
TEST(Focus, ReachesAControlShownAfterItSettledElsewhere) {
    // hide runs while the scene is built and show after the first frame, so the focus first
    // settles without Top.
    const struct {
        const char* what;
        std::function<void(Object&)> hide, show;
    } cases[] = {
        {"greyed", [](Object& top) { top.GetComponent<Button>()->SetInteractable(false); },
         [](Object& top) { top.GetComponent<Button>()->SetInteractable(true); }},
        {"switched off", [](Object& top) { top.GetComponent<Button>()->SetEnabled(false); },
         [](Object& top) { top.GetComponent<Button>()->SetEnabled(true); }},
        {"inactive", [](Object& top) { top.SetActive(false); },
         [](Object& top) { top.SetActive(true); }},
        {"parked off the screen",
         [](Object& top) {
             top.GetTransform().SetLocalPosition({-1000, 1500, 0});
         },
         [](Object& top) {
             // Puts Top back where Column placed it, so Up from Middle leads to it again.
             top.GetTransform().SetLocalPosition({540, 1500, 0});
         }},
        {"on a canvas that is off",
         [](Object& top) { top.SetParent(top.GetScene().Find("Hidden"), false); },
         [](Object& top) { top.Parent()->GetComponent<engine::Canvas>()->SetEnabled(true); }},
    };
    for (const auto& c : cases) {
        Names pressed;
        UiScene ui = Column(pressed, [&](Scene& s, Object& canvas) {
            // Made before hide runs, because the canvas case looks this object up by name to move
            // Top under it.
            s.CreateObject("Hidden").AddComponent<engine::Canvas>().SetEnabled(false);
            c.hide(*canvas.FindChild("Top"));
        });
        ui.Frame();
        ASSERT_EQ(FocusedName(ui), "Middle") << c.what;
        c.show(ui.Get("Top"));
        ui.Frame();
        // Top is higher and would win a fresh start, so staying on Middle shows that the starting
        // rule is not applied again while the focused control remains usable.
        EXPECT_EQ(FocusedName(ui), "Middle") << c.what << ": the focused control is kept";
        ui.FrameWithKeys({"Up"});
        EXPECT_EQ(FocusedName(ui), "Top") << c.what;
    }
}

// A phone whose safe area changes as it turns, as a page reports it.
class TurningPhone final : public engine::DeviceServices {
public:
    // The test changes this while the scene runs. SafeAreaInsets hands out the current value on
    // each call, so nothing tells the interface about the change.
    engine::SafeArea safeArea;
    glm::ivec2 ScreenSize() const override { return {1080, 1920}; }
    engine::SafeArea SafeAreaInsets() const override { return safeArea; }
    void KeepScreenAwake(bool) override {}
    bool OpenAddress(std::string_view) override { return false; }
    std::string PackageIdentifier() const override { return "com.example.test"; }
    bool GyroscopeSupported() const override { return false; }
    bool EnableGyroscope() override { return false; }
};

// The changes add up from step to step and are never undone, so the order is part of the test.
TEST(Focus, TheHighlightFollowsItsControlWhenItOrAParentMovesOrTheScreenChanges) {
    Names pressed;
    // Declared before the scene, which is given a pointer to it, so that it is destroyed after the
    // scene.
    TurningPhone phone;
    UiScene ui(
        [&](Scene& s, Object& canvas) {
            s.CreateObject("Events").AddComponent<engine::EventSystem>();
            // Fills the canvas and stands between it and the button, so the test can move and
            // scale a parent of Play without touching Play.
            Object& panel =
                ui_test::AddRect(s, canvas, "Panel", {.anchorMin = {0, 0}, .anchorMax = {1, 1}})
                    .GetObject();
            AddButton(s, panel, "Play", {540, 960}, kSize, pressed);
        },
        {1080, 1920}, {.device = &phone});
    // Runs a frame, then compares the highlight with the bounds Play has at that moment. The
    // comparison is exact, so the highlight may not lag a frame behind. A failed ASSERT leaves
    // just this lambda, and the later steps still run.
    const auto highlightIsOnPlay = [&](const char* after) {
        ui.Frame();
        ASSERT_TRUE(ui.Focus().Shown()) << after;
        const engine::Bounds shown = engine::BoundsOf(ui.Focus().Frame().ScreenQuad());
        const engine::Bounds play = ui.Get<engine::UiRect>("Play").ScreenBounds(ui.Screen());
        EXPECT_EQ(shown.min, play.min) << after;
        EXPECT_EQ(shown.max, play.max) << after;
    };
    highlightIsOnPlay("the first frame");
    // The screen's shape is 1080 / 1920 = 0.5625, so a limit of 0.3 narrows the layout to 0.3 *
    // 1920 = 576 pixels.
    ui.Get<engine::Canvas>("Canvas").SetWidestAspect(0.3f);
    highlightIsOnPlay("the canvas's layout narrowed");
    // Has to follow the narrowing, since until then the layout already reached the screen's edges.
    ui.Get<engine::UiRect>("Panel").SetReachesScreenEdges(true);
    highlightIsOnPlay("its panel reached the screen's edges");
    ui.Get("Play").GetTransform().SetLocalPosition({500, 900, 0});
    highlightIsOnPlay("the control moved");
    ui.Get("Panel").GetTransform().SetLocalPosition({-100, 50, 0});
    highlightIsOnPlay("its panel moved");
    ui.Get("Panel").GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    highlightIsOnPlay("its panel shrank");
    // The position stays the same but now marks the button's bottom-left corner, so the button
    // shifts up and to the right.
    ui.Get<engine::UiRect>("Play").SetPivot({0, 0});
    highlightIsOnPlay("its pivot changed");
    // Half the reference in both directions doubles the pixels a canvas unit takes.
    ui.Get<engine::Canvas>("Canvas").SetReferenceResolution({540, 960});
    highlightIsOnPlay("the canvas's reference changed");
    ui.SetScreen({720, 1280});
    highlightIsOnPlay("the screen changed");
    // Nothing in the scene is set here; the one thing that changes is what the device answers.
    phone.safeArea = {.top = 120, .bottom = 200};
    highlightIsOnPlay("the safe area changed");
}

TEST(Focus, AfterTheSceneIsBuiltAgainItFocusesTheNewScenesControls) {
    Names pressed;
    UiScene ui = Column(pressed);
    ui.Frame();
    // From the second pass on, the focus stood on Middle before the reload, so finding it on Top
    // shows that it started over.
    for (int load = 0; load < 3; ++load) {
        ui.Reload();
        ui.Frame();
        // Compares addresses, not names: a button left over from the old scene would have the same
        // name.
        EXPECT_EQ(ui.Focus().Focused(), &ui.Get<Button>("Top")) << "load " << load;
        ui.FrameWithKeys({"Down"});
        EXPECT_EQ(ui.Focus().Focused(), &ui.Get<Button>("Middle")) << "load " << load;
    }
}

TEST(Focus, NothingIsFocusedWhileTheEventSystemIsOff) {
    Names pressed;
    UiScene ui = Column(pressed);
    ui.Frame();
    // Switched off after a frame in which the focus was active, so it must give up a control it
    // already had.
    ui.Get("Events").GetComponent<engine::EventSystem>()->SetEnabled(false);
    ui.FrameWithKeys({"Return"});
    EXPECT_TRUE(pressed.empty());
    EXPECT_FALSE(ui.Focus().Shown());
}

}  // namespace
