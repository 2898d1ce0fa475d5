// Texts, images and buttons on their own: what they hold, what they refuse, how a press acts.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "tests/ui/UiScene.h"

namespace {

using engine::Button;
using engine::FillMethod;
using engine::FillOrigin;
using engine::Image;
using engine::Text;
using ui_test::UiScene;

// One object named "E" under the canvas for the element tests to dress.
class ElementTest : public testing::Test {
protected:
    // Handed the canvas, the callback parents "E" to it, so whatever a test adds to the element
    // sits inside a canvas. googletest builds a new fixture for each test, so components added in
    // one never reach another.
    UiScene ui{[](engine::Scene& s, engine::Object& canvas) { s.CreateObject("E", &canvas); }};
    // Looked up in `ui`, so it has to stay declared after it: members are initialised in
    // declaration order.
    engine::Object& element = ui.Get("E");
};

// Out-of-range amounts are pulled to the nearest bound: 200/156 is about 1.28 and is kept as 1,
// while 39/156 is in range and stays 0.25.
TEST_F(ElementTest, FillAmountIsClampedToZeroToOne) {
    const struct {
        float given;
        // The last row has to leave 0.25 behind, because the check after the refused amount
        // compares with it.
        float kept;
    } cases[] = {{-0.5f, 0}, {0, 0}, {1, 1}, {200.0f / 156, 1}, {39.0f / 156, 0.25f}};
    auto& gauge = element.AddComponent<Image>();
    for (const auto& c : cases) {
        gauge.SetFillAmount(c.given);
        EXPECT_FLOAT_EQ(gauge.FillAmount(), c.kept) << c.given;
    }
    // NaN compares false with both bounds, so a plain clamp could let it through; it has to be
    // refused with an exception instead.
    EXPECT_THROW(gauge.SetFillAmount(std::numeric_limits<float>::quiet_NaN()),
                 std::invalid_argument);
    EXPECT_FLOAT_EQ(gauge.FillAmount(), 0.25f) << "a refused amount keeps the last one";
}

// Left and Right belong to horizontal fills, Top and Bottom to vertical ones. A mismatched pair
// must throw and leave both values as they were.
TEST_F(ElementTest, AFillStartsOnlyFromAnEdgeItsMethodHas) {
    const struct {
        FillMethod method;
        FillOrigin origin;
        bool fits;
    } cases[] = {
        {FillMethod::Horizontal, FillOrigin::Right, true},
        {FillMethod::Horizontal, FillOrigin::Top, false},
        {FillMethod::Vertical, FillOrigin::Bottom, true},
        {FillMethod::Vertical, FillOrigin::Left, false},
        {FillMethod::Radial360, FillOrigin::Top, true},
    };
    auto& image = element.AddComponent<Image>();
    for (const auto& c : cases) {
        // Puts a known valid pair back before each case, so a half-applied refusal shows. For
        // Vertical with Left, a setter that stored the method before checking the origin would
        // leave Vertical here; for Horizontal with Top, it is the origin that would give it away.
        image.SetFill(FillMethod::Horizontal, FillOrigin::Left);
        if (c.fits) {
            image.SetFill(c.method, c.origin);
            EXPECT_EQ(image.Method(), c.method);
            EXPECT_EQ(image.Origin(), c.origin);
        } else {
            EXPECT_THROW(image.SetFill(c.method, c.origin), std::invalid_argument);
            EXPECT_EQ(image.Method(), FillMethod::Horizontal) << "a refused fill changes nothing";
            EXPECT_EQ(image.Origin(), FillOrigin::Left);
        }
    }
}

// A line break separates lines and does not end them, so n breaks give n + 1 lines. "Best\n83
// seconds\n" has two breaks and gives three lines, the last one empty; "\n\nx" gives two empty
// lines before its "x".
TEST_F(ElementTest, TextBreaksIntoLinesAtEachLineBreak) {
    const struct {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {""}},
        {"950 Pts", {"950 Pts"}},
        {"Best\nNone yet!", {"Best", "None yet!"}},
        {"Best\n83 seconds\n", {"Best", "83 seconds", ""}},
        {"\n\nx", {"", "", "x"}},
    };
    auto& text = element.AddComponent<Text>();
    for (const auto& c : cases) {
        text.SetText(c.text);
        std::vector<std::string> lines;
        // Each view is copied into a string, so the comparison afterwards does not depend on how
        // long the viewed characters live.
        text.ForEachLine([&](std::string_view line) { lines.emplace_back(line); });
        EXPECT_EQ(lines, c.lines) << c.text;
    }
}

// A refused size must leave the earlier 96 in force, which the last check reads back after all
// three attempts.
TEST_F(ElementTest, AFontSizeMustBePositive) {
    auto& text = element.AddComponent<Text>();
    text.SetFontSize(96);
    // NaN is listed apart from zero and the negative size because a test such as `size <= 0` is
    // false for it.
    for (float bad : {0.0f, -36.0f, std::numeric_limits<float>::quiet_NaN()}) {
        EXPECT_THROW(text.SetFontSize(bad), std::invalid_argument) << bad;
    }
    EXPECT_FLOAT_EQ(text.FontSize(), 96);
}

// All seven components go on the same object, and their addresses are read only after the last was
// added, so adding a component must not move the earlier ones.
TEST_F(ElementTest, ClassNamesAreThoseOfDumpsAndFieldReferences) {
    const std::pair<const engine::Component*, const char*> cases[] = {
        {&element.AddComponent<Text>(), "Text"},
        {&element.AddComponent<Image>(), "Image"},
        {&element.AddComponent<Button>(), "Button"},
        {&element.AddComponent<engine::UiRect>(), "UiRect"},
        {&element.AddComponent<engine::Canvas>(), "Canvas"},
        {&element.AddComponent<engine::EventSystem>(), "EventSystem"},
        {&element.AddComponent<engine::Joystick>(), "Joystick"},
    };
    for (const auto& [component, name] : cases)
        EXPECT_EQ(component->ClassName(), name);
}

// The first row meets every condition and each later row switches off exactly one, so a failing
// row names the condition that was ignored. Press must report whether the action ran, and the
// counter confirms it.
TEST_F(ElementTest, APressRunsTheActionOnlyOnAUsableButton) {
    const struct {
        const char* name;
        bool interactable;
        bool enabled;
        bool active;
        bool runs;
    } cases[] = {
        {"usable", true, true, true, true},
        {"not interactable", false, true, true, false},
        {"component disabled", true, false, true, false},
        {"object inactive", true, true, false, false},
    };
    auto& button = element.AddComponent<Button>();
    int runs = 0;
    button.SetAction("InterfaceMainMenu.NextMenu(PlayGame)", [&] { ++runs; });
    EXPECT_EQ(button.ActionDescription(), "InterfaceMainMenu.NextMenu(PlayGame)");
    for (const auto& c : cases) {
        // All three switches are set in every row, since the button is shared and would otherwise
        // carry over the state of the row before.
        button.SetInteractable(c.interactable);
        button.SetEnabled(c.enabled);
        element.SetActive(c.active);
        runs = 0;
        EXPECT_EQ(button.Press(), c.runs) << c.name;
        EXPECT_EQ(runs, c.runs ? 1 : 0) << c.name;
    }
}

// Press has to notice that no action was set and return false; calling an empty std::function
// would throw std::bad_function_call.
TEST_F(ElementTest, AButtonWithoutAnActionDoesNothing) {
    EXPECT_FALSE(element.AddComponent<Button>().Press());
}

TEST_F(ElementTest, AnActionNeedsADescriptionAndAFunction) {
    auto& button = element.AddComponent<Button>();
    int runs = 0;
    button.SetAction("Kept.Action()", [&] { ++runs; });
    EXPECT_THROW(button.SetAction("", [] {}), std::invalid_argument);
    // A null pointer converts to an empty std::function, so this compiles and can be refused only
    // at run time.
    EXPECT_THROW(button.SetAction("Menu.Play()", nullptr), std::invalid_argument);
    EXPECT_EQ(button.ActionDescription(), "Kept.Action()");
    button.Press();
    EXPECT_EQ(runs, 1) << "the earlier action is kept";
}

// The first press swaps the action from inside itself, then still appends its own word; the second
// press runs the replacement. The log therefore ends as the word followed by "|second".
TEST_F(ElementTest, AnActionMayReplaceItselfWhileItRuns) {
    auto& button = element.AddComponent<Button>();
    std::string log;
    // Long enough to live on the heap, so reading it after it was freed would be caught.
    std::string word = "a first action that outlives its replacement";
    // `word` is captured by value and so lives inside the running closure. If SetAction destroyed
    // that closure at once, the append after it would read freed memory; Press has to keep the
    // action alive until it returns.
    button.SetAction("First", [&button, &log, word] {
        // Captures the test's own `log` by reference, not anything held in the first closure, so
        // it stays valid once that closure is gone.
        button.SetAction("Second", [&log] { log += "|second"; });
        log += word;
    });
    button.Press();
    button.Press();
    EXPECT_EQ(log, word + "|second");
}

// No target is set here, so the button falls back to the image beside it. The tint is white while
// interactable and halves all four channels, alpha included, when not.
TEST_F(ElementTest, ANonInteractableButtonTintsItsImageHalfGrey) {
    auto& image = element.AddComponent<Image>();
    auto& button = element.AddComponent<Button>();
    EXPECT_EQ(button.TargetImage(), &image) << "the image on the button's own object";
    EXPECT_EQ(button.Tint(), glm::vec4(1.0f));
    button.SetInteractable(false);
    EXPECT_EQ(button.Tint(), glm::vec4(0.5f, 0.5f, 0.5f, 0.5f));
}

TEST_F(ElementTest, ASetTargetImageWinsUntilItIsRemoved) {
    auto& own = element.AddComponent<Image>();
    auto& button = element.AddComponent<Button>();
    // The icon is a child of the element, so removing it leaves the button and its own image in
    // place for the fallback.
    engine::Object& icon = ui.Scene().CreateObject("Icon", &element);
    auto& other = icon.AddComponent<Image>();
    button.SetTargetImage(other);
    EXPECT_EQ(button.TargetImage(), &other);
    ui.Scene().Remove(icon);
    // The fallback is checked only after a full frame, so the test says nothing about the target
    // between the removal and that frame. `other` must not be used from here on.
    ui.Frame();
    EXPECT_EQ(button.TargetImage(), &own);
}

}  // namespace
