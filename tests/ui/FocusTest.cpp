// The keyboard's and controller's focus: which control it starts on, where the arrows take
// it, what presses it, and what hides its highlight.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Focus.h"
#include "engine/ui/Image.h"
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

constexpr glm::vec2 kSize{300, 150};

FocusSpot Spot(glm::vec2 centre, glm::vec2 size = kSize) {
    return {centre, {centre - size * 0.5f, centre + size * 0.5f}};
}

std::string FocusedName(const UiScene& ui) {
    const Button* b = ui.Focus().Focused();
    return b ? b->GetObject().Name() : "(none)";
}

TEST(NearestInDirection, PrefersWhatLiesStraightAheadAndIgnoresWhatIsBehindOrInTheSameRow) {
    // A main-menu shape: one wide control on top, a row of four, a row of two.
    const std::vector<FocusSpot> spots{Spot({540, 600}, {640, 140}),
                                       Spot({162, 410}),
                                       Spot({414, 410}),
                                       Spot({666, 410}),
                                       Spot({918, 410}),
                                       Spot({300, 230}),
                                       Spot({780, 230})};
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
    for (const auto& c : cases) {
        EXPECT_EQ(engine::NearestInDirection(spots, spots[c.from], c.direction), c.expected)
            << "from " << c.from << " direction " << static_cast<int>(c.direction);
    }
    // A neighbour a little higher in the same row is to the side, not above.
    const std::vector<FocusSpot> row{Spot({200, 400}), Spot({600, 420})};
    EXPECT_EQ(engine::NearestInDirection(row, row[0], FocusDirection::Up), -1);
    EXPECT_EQ(engine::NearestInDirection(row, row[0], FocusDirection::Right), 1);
}

// Three buttons in a column, Top over Middle over Bottom, and one to the right of Middle.
UiScene Column(Names& pressed, std::function<void(Scene&, Object&)> more = {}) {
    return UiScene([&pressed, more](Scene& s, Object& canvas) {
        s.CreateObject("Events").AddComponent<engine::EventSystem>();
        AddButton(s, canvas, "Top", {540, 1500}, kSize, pressed);
        AddButton(s, canvas, "Middle", {540, 1000}, kSize, pressed);
        AddButton(s, canvas, "Side", {900, 1000}, kSize, pressed);
        AddButton(s, canvas, "Bottom", {540, 500}, kSize, pressed);
        if (more) more(s, canvas);
    });
}

TEST(Focus, StartsOnThePrimaryControlElseTheTopLeftOne) {
    Names pressed;
    UiScene plain = Column(pressed);
    plain.Frame();
    EXPECT_EQ(FocusedName(plain), "Top");
    EXPECT_TRUE(plain.Focus().Shown());

    UiScene marked = Column(pressed, [](Scene&, Object& canvas) {
        canvas.FindChild("Bottom")->GetComponent<Button>()->SetPrimary(true);
    });
    marked.Frame();
    EXPECT_EQ(FocusedName(marked), "Bottom");
}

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
    ui.FrameWithKeys({"Left"});
    ui.FrameWithKeys({"Down"});
    EXPECT_EQ(FocusedName(ui), "Bottom");
    ui.FrameWithKeys({"Return"});
    EXPECT_EQ(pressed, Names{"Bottom"});
    ui.FrameWithKeys({"Up", "Space"});
    EXPECT_EQ(pressed, Names{"Bottom"}) << "one key acts a frame: the move came first";
    EXPECT_EQ(FocusedName(ui), "Middle");
    ui.FrameWithKeys({"Space"});
    EXPECT_EQ(pressed, (Names{"Bottom", "Middle"}));
}

// Records, in its frame tick, whether the frame had a tap anywhere or its key.
class TapAnywhereProbe : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    std::string_view ClassName() const override { return "TapAnywhereProbe"; }
    void FrameTick() override { seen.push_back(GetEngine().GetInput().PressedAnywhere()); }
    std::vector<bool> seen;
};

TEST(Focus, ItsConfirmIsUsedUpSoATapAnywhereDoesNotAlsoSeeIt) {
    for (bool withControl : {true, false}) {
        Names pressed;
        UiScene ui([&](Scene& s, Object& canvas) {
            s.CreateObject("Events").AddComponent<engine::EventSystem>();
            s.CreateObject("Probe").AddComponent<TapAnywhereProbe>();
            if (withControl) AddButton(s, canvas, "Play", {540, 960}, kSize, pressed);
        });
        ui.FrameWithKeys({"Return"});
        EXPECT_EQ(pressed, withControl ? Names{"Play"} : Names{});
        // With no control to press, Enter is the keyboard's tap anywhere.
        EXPECT_EQ(ui.Get<TapAnywhereProbe>("Probe").seen.back(), !withControl) << withControl;
    }
}

TEST(Focus, APointerPressHidesTheHighlightUntilAKeyBringsItBackWithoutActing) {
    Names pressed;
    UiScene ui = Column(pressed);
    ui.Frame();
    ui.FrameWithPointerDown({100, 100});  // on nothing
    EXPECT_FALSE(ui.Focus().Shown());
    ui.FrameWithKeys({"Down"});
    EXPECT_TRUE(ui.Focus().Shown());
    EXPECT_EQ(FocusedName(ui), "Top") << "the first key only shows where the focus is";
    ui.FrameWithPointerDown({100, 100});
    ui.FrameWithKeys({"Return"});
    EXPECT_TRUE(pressed.empty());
    EXPECT_TRUE(ui.Focus().Shown());
}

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
             top.GetTransform().SetLocalPosition({-1000, 1500, 0});
         }},
        {"covered",
         [](Scene& s, Object& canvas, Object&) {
             ui_test::AddRect(s, canvas, "Cover", {.anchorMin = {0, 0.7f}, .anchorMax = {1, 1}})
                 .GetObject()
                 .AddComponent<engine::Image>();
         }},
    };
    for (const auto& c : cases) {
        Names pressed;
        UiScene ui = Column(pressed, [&](Scene& s, Object& canvas) {
            c.dress(s, canvas, *canvas.FindChild("Top"));
        });
        ui.Frame();
        EXPECT_EQ(FocusedName(ui), "Middle") << c.what;
        ui.FrameWithKeys({"Up"});
        EXPECT_EQ(FocusedName(ui), "Middle") << c.what << ": the arrow does not reach it";
    }
}

TEST(Focus, NothingIsFocusedWhileTheEventSystemIsOff) {
    Names pressed;
    UiScene ui = Column(pressed);
    ui.Frame();
    ui.Get("Events").GetComponent<engine::EventSystem>()->SetEnabled(false);
    ui.FrameWithKeys({"Return"});
    EXPECT_TRUE(pressed.empty());
    EXPECT_FALSE(ui.Focus().Shown());
}

}  // namespace
