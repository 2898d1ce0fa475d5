// Rect layout on the canvas: anchors, pivot, size, the transform's part, at several screens.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"
#include "tests/ui/UiScene.h"

namespace {

using engine::Bounds;
using engine::UiRect;
using ui_test::AddRect;
using ui_test::kBottomStrip;
using ui_test::kTopRightBadge;
using ui_test::RectSpec;
using ui_test::UiScene;

// The same as the canvas's reference resolution, so here a canvas unit is one screen pixel.
constexpr glm::ivec2 kPortrait{1080, 1920};
// The same shape at half the size: a scale of 0.5 with nothing left over at the sides.
constexpr glm::ivec2 kHalf{540, 960};
constexpr glm::ivec2 kLandscape{1920, 1080};  // 0.5625 screen pixels per reference pixel

// The allowance of 0.001 takes up float rounding, so the expected values below need to be accurate
// to three decimals.
void ExpectNear(glm::vec2 actual, glm::vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what << " x";
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what << " y";
}

// A rect and the pixels it must cover on one screen, with y counted up from the bottom.
struct LayoutCase {
    const char* name;
    glm::ivec2 screen;
    RectSpec rect;
    Bounds pixels;
};

// Gives just a size and leaves the anchors and the pivot at their defaults, the middle. At the
// reference screen that is 540 ± 320 by 960 ± 70.
const RectSpec kCentredButton{.size = {640, 140}};
// Exactly as large as the reference resolution, so it shows what is left over on a screen of
// another shape.
const RectSpec kReferencePanel{.size = {1080, 1920}};
// Anchors and pivot all at the bottom left, so the position is simply the rect's lower-left
// corner.
const RectSpec kFromBottomLeft{.anchorMin = {0, 0},
                               .anchorMax = {0, 0},
                               .pivot = {0, 0},
                               .size = {300, 120},
                               .position = {100, 200}};

// In landscape the scale is 0.5625. The centred button becomes 360 by 78.75 around (960, 540), so
// it starts at (780, 500.625). The badge keeps its 48 margin, now 27 pixels, from the real corner:
// its right edge is 1920 - 27 = 1893. The reference panel is 607.5 wide, which leaves 656.25 free
// on each side.
const LayoutCase kLayoutCases[] = {
    {"centred button, reference screen", kPortrait, kCentredButton, {{220, 890}, {860, 1030}}},
    {"centred button, half screen", kHalf, kCentredButton, {{110, 445}, {430, 515}}},
    {"centred button, landscape", kLandscape, kCentredButton, {{780, 500.625f}, {1140, 579.375f}}},
    {"corner badge, reference screen", kPortrait, kTopRightBadge, {{832, 1772}, {1032, 1872}}},
    {"corner badge, half screen", kHalf, kTopRightBadge, {{416, 886}, {516, 936}}},
    {"corner badge follows the landscape corner",
     kLandscape,
     kTopRightBadge,
     {{1780.5f, 996.75f}, {1893, 1053}}},
    {"stretched strip, reference screen", kPortrait, kBottomStrip, {{48, 48}, {1032, 248}}},
    {"stretched strip, half screen", kHalf, kBottomStrip, {{24, 24}, {516, 124}}},
    {"stretched strip spans the landscape width",
     kLandscape,
     kBottomStrip,
     {{27, 27}, {1893, 139.5f}}},
    {"reference panel fills the portrait screen",
     kPortrait,
     kReferencePanel,
     {{0, 0}, {1080, 1920}}},
    {"reference panel is letterboxed in landscape",
     kLandscape,
     kReferencePanel,
     {{656.25f, 0}, {1263.75f, 1080}}},
    {"bottom-left pivot, reference screen", kPortrait, kFromBottomLeft, {{100, 200}, {400, 320}}},
    {"bottom-left pivot, half screen", kHalf, kFromBottomLeft, {{50, 100}, {200, 160}}},
};

TEST(RectLayout, PlacesRectsOnScreenByAnchorsPivotSizeAndPosition) {
    for (const LayoutCase& c : kLayoutCases) {
        UiScene ui(
            [&](engine::Scene& s, engine::Object& canvas) { AddRect(s, canvas, "R", c.rect); },
            c.screen);
        // No frame is run first: the bounds are worked out from the layout and the given screen
        // when asked for.
        Bounds b = ui.Get<UiRect>("R").ScreenBounds(ui.Screen());
        ExpectNear(b.min, c.pixels.min, c.name);
        ExpectNear(b.max, c.pixels.max, c.name);
    }
}

TEST(RectLayout, ChildrenLayOutInTheirParentAndFollowItsScale) {
    UiScene ui([](engine::Scene& s, engine::Object& canvas) {
        // With its pivot at the bottom left and its anchors at the middle, the panel spans (540,
        // 960) to (1340, 1560).
        UiRect& panel = AddRect(s, canvas, "Panel", {.pivot = {0, 0}, .size = {800, 600}});
        AddRect(s, panel.GetObject(), "Gauge",
                {.anchorMin = {1, 0.5f},
                 .anchorMax = {1, 0.5f},
                 .pivot = {1, 0.5f},
                 .size = {100, 50},
                 .position = {-10, 0}});
    });
    UiRect& gauge = ui.Get<UiRect>("Gauge");
    Bounds b = gauge.ScreenBounds(ui.Screen());
    // The gauge hangs from the middle of the panel's right side, (1340, 1260). Ten to the left
    // puts its right edge at 1330, and 25 either side of 1260 gives 1235 to 1285.
    ExpectNear(b.min, {1230, 1235}, "unscaled min");
    ExpectNear(b.max, {1330, 1285}, "unscaled max");

    // A bar's value shown by its horizontal scale squeezes it towards the parent's pivot.
    ui.Get("Panel").GetTransform().SetLocalScale({0.5f, 1, 1});
    b = gauge.ScreenBounds(ui.Screen());
    // Distances from the panel's pivot at x 540 are halved: the right edge goes from 790 to 395
    // away, so to 935, and the left edge from 690 to 345 away, so to 885.
    ExpectNear(b.min, {885, 1235}, "half-scaled min");
    ExpectNear(b.max, {935, 1285}, "half-scaled max");
    ExpectNear(gauge.Size(ui.Screen()), {100, 50}, "the size is before the scale");
}

TEST(RectLayout, AnObjectWithoutARectFillsItsParent) {
    UiScene ui([](engine::Scene& s, engine::Object& canvas) {
        UiRect& panel = AddRect(s, canvas, "Panel", {.size = {400, 200}});
        // Made under the panel without a UiRect, so the corner has to take its parent area from
        // the panel through this object.
        engine::Object& group = s.CreateObject("Group", &panel.GetObject());
        AddRect(s, group, "Corner",
                {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .size = {10, 10}});
    });
    Bounds b = ui.Get<UiRect>("Corner").ScreenBounds(ui.Screen());
    // The panel is 400 by 200 around (540, 960), so its bottom-left corner is (340, 860).
    ExpectNear(b.min, {340, 860}, "the group's corner is the panel's");
}

TEST(RectLayout, SizeFollowsStretchedAnchorsAndSettersKeepThem) {
    UiScene ui([](engine::Scene& s, engine::Object& canvas) {
        AddRect(s, canvas, "Strip", kBottomStrip);
        AddRect(s, canvas, "Banner", {.size = {1080, 200}});
    });
    UiRect& strip = ui.Get<UiRect>("Strip");
    // The size is the stretched width less both margins, 1080 - 96 = 984. Size takes the screen as
    // an argument, so one rect can be asked about several.
    ExpectNear(strip.Size(kPortrait), {984, 200}, "strip at the reference screen");
    ExpectNear(strip.Size(kLandscape), {3413.333f - 96, 200}, "strip on the wider canvas");

    // To be 500 wide on a canvas of 1080, the rect has to store a difference of 500 - 1080 = -580.
    // That difference is what the wider canvas then applies.
    strip.SetWidth(500, kPortrait);
    ExpectNear(strip.Size(kPortrait), {500, 200}, "strip after SetWidth");
    // The anchors still stretch it: on the wider canvas it keeps its margins, not its width.
    ExpectNear(strip.Size(kLandscape), {3413.333f - 580, 200}, "strip after SetWidth, landscape");
    // SetWidth must reach its result through the size difference alone and leave the anchors
    // stretched.
    EXPECT_EQ(strip.Layout().anchorMax, glm::vec2(1, 0));

    UiRect& banner = ui.Get<UiRect>("Banner");
    // The banner's anchors meet in one point, so its height does not depend on the canvas as the
    // strip's width does.
    banner.SetHeight(1080 / 3, kPortrait);
    ExpectNear(banner.Size(kPortrait), {1080, 360}, "banner after SetHeight");
    EXPECT_FLOAT_EQ(banner.ScreenBounds(kPortrait).Size().y, 360);
}

struct PointCase {
    const char* name;
    float degrees;
    glm::vec2 point;
    bool inside;
};

// Turning 45 degrees is the telling case. The point (640, 1060) is about 141 along the bar, within
// its half length of 200. The point (640, 860) is about 141 across it, beyond its half height of
// 50. Both lie inside the upright box around the turned bar, so testing that box would accept
// both.
TEST(RectLayout, ContainsFollowsTheTurnedRect) {
    // A 400x100 bar centred on the reference screen's middle (540, 960).
    const PointCase cases[] = {
        {"unturned: along its length", 0, {730, 960}, true},
        {"unturned: above its height", 0, {540, 1050}, false},
        {"turned upright: along the old length", 90, {730, 960}, false},
        {"turned upright: along the new length", 90, {540, 1150}, true},
        {"turned 45: on its diagonal", 45, {640, 1060}, true},
        {"turned 45: across its diagonal", 45, {640, 860}, false},
    };
    for (const PointCase& c : cases) {
        UiScene ui([](engine::Scene& s, engine::Object& canvas) {
            AddRect(s, canvas, "Bar", {.size = {400, 100}});
        });
        // Positive angles turn counter-clockwise, which is why the 45 degree bar runs up to the
        // right.
        ui.Get("Bar").GetTransform().SetLocalEulerAngles({0, 0, c.degrees});
        EXPECT_EQ(ui.Get<UiRect>("Bar").Contains(c.point, ui.Screen()), c.inside) << c.name;
    }
}

TEST(RectLayout, ATurnedRectIsAnOrientedQuadWithItsBounds) {
    UiScene ui([](engine::Scene& s, engine::Object& canvas) {
        AddRect(s, canvas, "Bar", {.size = {400, 100}});
    });
    ui.Get("Bar").GetTransform().SetLocalEulerAngles({0, 0, 90});
    UiRect& bar = ui.Get<UiRect>("Bar");
    // The corners keep their numbers as the rect turns. Corner 0 starts 200 left of and 50 below
    // the middle, and a quarter turn takes it 50 right and 200 below, to (590, 760).
    engine::Quad q = bar.ScreenQuad(ui.Screen());
    ExpectNear(q.corners[0], {590, 760}, "bottom-left corner, turned to the lower right");
    ExpectNear(q.corners[2], {490, 1160}, "top-right corner, turned to the upper left");
    Bounds b = bar.ScreenBounds(ui.Screen());
    ExpectNear(b.min, {490, 760}, "bounds min");
    ExpectNear(b.max, {590, 1160}, "bounds max");
    // Asked with the half-size screen, where the same corner is at (295, 380) in pixels, but
    // answered in canvas units.
    engine::Quad onCanvas = bar.CanvasQuad(kHalf);
    ExpectNear(onCanvas.corners[0], {590, 760}, "canvas units do not change with the screen");
}

// The left and bottom edges belong to the rect and the right and top edges do not, so two rects
// that touch never both contain a point on the edge they share.
TEST(RectLayout, EdgesAreHalfOpenAndAFlatRectContainsNothing) {
    UiScene ui(
        [](engine::Scene& s, engine::Object& canvas) { AddRect(s, canvas, "R", kFromBottomLeft); });
    UiRect& r = ui.Get<UiRect>("R");
    EXPECT_TRUE(r.Contains({100, 200}, ui.Screen())) << "bottom-left corner";
    EXPECT_TRUE(r.Contains({399.5f, 319.5f}, ui.Screen())) << "just inside the top-right";
    EXPECT_FALSE(r.Contains({400, 250}, ui.Screen())) << "right edge";
    EXPECT_FALSE(r.Contains({250, 320}, ui.Screen())) << "top edge";
    ui.Get("R").GetTransform().SetLocalScale({0, 1, 1});
    // The rect shrinks towards its pivot at x 100, so this point is on the line that is left of it
    // and still must not count.
    EXPECT_FALSE(r.Contains({100, 250}, ui.Screen())) << "scaled to nothing";
}

TEST(RectLayout, PivotScreenPositionMovesTheLocalPosition) {
    UiScene ui(
        [](engine::Scene& s, engine::Object& canvas) {
            AddRect(s, canvas, "Message", {.size = {300, 80}});
        },
        kHalf);
    engine::Transform& t = ui.Get("Message").GetTransform();
    // Gives z a value other than zero, so that losing it further down would show.
    t.SetLocalPosition({0, 0, 5});
    UiRect& message = ui.Get<UiRect>("Message");
    ExpectNear(message.PivotScreenPosition(ui.Screen()), {270, 480}, "centred at rest");

    message.SetPivotScreenPosition({300, 500}, ui.Screen());
    // On the half screen the anchors are at (270, 480). The new point is (30, 20) pixels away, and
    // dividing by the scale of 0.5 gives (60, 40).
    EXPECT_EQ(t.LocalPosition(), glm::vec3(60, 40, 5)) << "canvas units from the anchors, z kept";
    ExpectNear(message.PivotScreenPosition(ui.Screen()), {300, 500}, "placed");
}

// A call that must throw, and a part of the message it must throw with.
struct BadInput {
    const char* name;
    std::function<void(UiScene&)> act;
    std::string message;
};

TEST(RectLayout, BadInputIsRefusedByNameAndChangesNothing) {
    const BadInput cases[] = {
        {"anchors crossed",
         [](UiScene& ui) {
             // The left anchor at 0.6 is beyond the right one at 0.5, though each is within 0 to 1
             // on its own.
             ui.Get<UiRect>("R").SetAnchors({0.6f, 0}, {0.5f, 1});
         },
         "UiRect on \"Canvas/R\": anchors (0.6, 0)..(0.5, 1) must lie in 0..1"},
        {"anchor below 0",
         [](UiScene& ui) {
             ui.Get<UiRect>("R").SetAnchors({-0.1f, 0}, {1, 1});
         },
         "anchors (-0.1, 0)..(1, 1)"},
        {"pivot beyond 1",
         [](UiScene& ui) {
             ui.Get<UiRect>("R").SetPivot({1.5f, 0.5f});
         },
         "pivot (1.5, 0.5) must lie in 0..1"},
        {"negative width", [](UiScene& ui) { ui.Get<UiRect>("R").SetWidth(-1, ui.Screen()); },
         "width -1 must be zero or more"},
        {"sizing the canvas",
         [](UiScene& ui) { ui.Get("Canvas").AddComponent<UiRect>().SetHeight(10, ui.Screen()); },
         "sits on a canvas"},
        {"rect outside any canvas",
         [](UiScene& ui) {
             ui.Scene().CreateObject("Loose").AddComponent<UiRect>().Size(ui.Screen());
         },
         "UiRect on \"Loose\" is not under a canvas"},
        {"reference resolution",
         [](UiScene& ui) {
             ui.Get<engine::Canvas>("Canvas").SetReferenceResolution({0, 1920});
         },
         "reference resolution 0x1920 is not positive"},
        {"screen size",
         [](UiScene& ui) {
             ui.Get<engine::Canvas>("Canvas").Scale({1080, -5});
         },
         "screen size 1080x-5 is not positive"},
    };
    // Every case gets a fresh scene, so a change that slipped through in one could not affect the
    // next.
    for (const BadInput& c : cases) {
        UiScene ui([](engine::Scene& s, engine::Object& canvas) {
            AddRect(s, canvas, "R", kBottomStrip);
        });
        try {
            c.act(ui);
            // Reached when act returns without throwing. It records a failure without leaving the
            // test, so the checks below and the other cases still run.
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const std::logic_error& e) {
            // Looks for the expected text anywhere in the message, so a case may list just the
            // part that matters to it.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << c.name << ": " << e.what();
        }
        // Compared with the spec the rect was made from, so a setter that stored its value before
        // checking it would be caught.
        const engine::RectLayout& kept = ui.Get<UiRect>("R").Layout();
        EXPECT_EQ(kept.anchorMin, kBottomStrip.anchorMin) << c.name;
        EXPECT_EQ(kept.anchorMax, kBottomStrip.anchorMax) << c.name;
        EXPECT_EQ(kept.pivot, kBottomStrip.pivot) << c.name;
        EXPECT_EQ(kept.sizeDelta, kBottomStrip.size) << c.name;
        EXPECT_EQ(ui.Get<engine::Canvas>("Canvas").ReferenceResolution(), glm::vec2(1080, 1920))
            << c.name;
    }
}

// Uses the system alone, without a scene or a canvas.
TEST(RectLayout, TheScreenSizeGivenToTheSystemIsChecked) {
    engine::UiSystem ui;
    EXPECT_THROW(ui.SetScreenSize(0, 960), std::invalid_argument);
    // The refused call had a good height, 960, but neither number was taken: the size is still the
    // default.
    EXPECT_EQ(ui.ScreenSize(), glm::vec2(1080, 1920));
    ui.SetScreenSize(540, 960);
    EXPECT_EQ(ui.ScreenSize(), glm::vec2(540, 960));
}

}  // namespace
