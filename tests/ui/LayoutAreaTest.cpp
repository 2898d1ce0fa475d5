// Where a canvas lays out: inside the device's safe area, and no wider than it allows.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/services/HeadlessDeviceServices.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"
#include "tests/support/TestEngine.h"
#include "tests/ui/UiScene.h"

namespace {

using engine::Bounds;
using engine::SafeArea;
using ui_test::AddRect;
using ui_test::kBottomStrip;
using ui_test::kTopRightBadge;
using ui_test::RectSpec;

// One device and the places, in screen pixels from the bottom left, where the badge and the strip
// must end up.
struct AreaCase {
    const char* name;
    glm::ivec2 screen;
    // Listed as top, right, bottom, left.
    SafeArea safe;
    float widestAspect;  // 0: unlimited
    Bounds badge;
    Bounds strip;
    float canvasWidth;  // the whole screen in reference pixels
};

// Worked through: the tall phone keeps 2340 - 132 - 63 = 2145 pixels of height and its scale stays
// 1, so the strip's 48 margin starts at 63 + 48 = 111. The landscape window allows 0.75 * 1080 =
// 810 pixels of width, centred from x 555. Its scale is 1080 / 1920 = 0.5625, so the strip starts
// at 555 + 27 = 582. In the last case the insets add up to 2000 on a height of 1920, so the whole
// screen is used.
const AreaCase kAreaCases[] = {
    {"tall phone: the notch and the home bar push the corners in",
     {1080, 2340},
     {132, 0, 63, 0},
     0.0f,
     {{832, 2060}, {1032, 2160}},
     {{48, 111}, {1032, 311}},
     1080.0f},
    {"side notch of a phone on its side keeps the left edge clear",
     {1080, 1920},
     {0, 0, 0, 120},
     0.0f,
     // The area is 960 wide: 0.8888 pixels per reference pixel.
     {{859.556f, 1788.444f}, {1037.333f, 1877.333f}},
     {{162.667f, 42.667f}, {1037.333f, 220.444f}},
     1215.0f},
    {"landscape window: a centred portrait column",
     {1920, 1080},
     {},
     0.75f,
     {{1225.5f, 996.75f}, {1338, 1053}},
     {{582, 27}, {1338, 139.5f}},
     3413.333f},
    {"a portrait screen is narrower than the widest shape",
     {1080, 1920},
     {},
     0.75f,
     {{832, 1772}, {1032, 1872}},
     {{48, 48}, {1032, 248}},
     1080.0f},
    {"a safe area that leaves nothing is not taken",
     {1080, 1920},
     {1000, 0, 1000, 0},
     0.0f,
     {{832, 1772}, {1032, 1872}},
     {{48, 48}, {1032, 248}},
     1080.0f},
};

// The allowance of 0.01 is there because the table rounds to three decimals.
void ExpectNear(glm::vec2 actual, glm::vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-2f) << what << " x";
    EXPECT_NEAR(actual.y, expected.y, 1e-2f) << what << " y";
}

TEST(LayoutArea, KeepsClearOfTheSafeAreaAndToTheWidestShape) {
    for (const AreaCase& c : kAreaCases) {
        // Made before the engine, which gets a pointer to it, so it is still there when the engine
        // is destroyed.
        engine::HeadlessDeviceServices device(c.screen, false, "test", c.safe);
        testing_support::TestEngine test(
            [&](engine::Scene& s) {
                engine::Object& canvas = s.CreateObject("Canvas");
                auto& root = canvas.AddComponent<engine::Canvas>();
                // Zero means "no limit" in the table, but the canvas refuses zero, so the setter
                // is skipped.
                if (c.widestAspect > 0.0f) root.SetWidestAspect(c.widestAspect);
                AddRect(s, canvas, "Badge", kTopRightBadge);
                AddRect(s, canvas, "Strip", kBottomStrip);
            },
            {.device = &device});
        test.Frame();
        const glm::vec2 screen(c.screen);
        // Searches the children of the first root, which is the canvas because the scene creates
        // no other root object.
        auto bounds = [&](const char* name) {
            for (engine::Object* o : test.Scene().Roots()[0]->Children()) {
                if (o->Name() == name)
                    return o->GetComponent<engine::UiRect>()->ScreenBounds(screen);
            }
            // A name that is not found stops the test with that name, instead of returning bounds
            // that look real.
            throw std::logic_error(name);
        };
        const Bounds badge = bounds("Badge"), strip = bounds("Strip");
        ExpectNear(badge.min, c.badge.min, std::string(c.name) + ": badge min");
        ExpectNear(badge.max, c.badge.max, std::string(c.name) + ": badge max");
        ExpectNear(strip.min, c.strip.min, std::string(c.name) + ": strip min");
        ExpectNear(strip.max, c.strip.max, std::string(c.name) + ": strip max");
        const auto* canvas = test.Scene().Roots()[0]->GetComponent<engine::Canvas>();
        // Measures the whole screen, not the narrowed area: 1920 / 0.5625 = 3413.333 in the
        // landscape window, though the column there is 1440 wide.
        EXPECT_NEAR(canvas->Size(screen).x, c.canvasWidth, 1e-2f) << c.name;
    }
}

// Zero and negative are tried separately, as the limit has to be above zero and not just
// non-negative.
TEST(LayoutArea, TheWidestShapeMustBePositive) {
    testing_support::TestEngine test([](engine::Scene& s) {
        auto& canvas = s.CreateObject("Canvas").AddComponent<engine::Canvas>();
        EXPECT_THROW(canvas.SetWidestAspect(0.0f), std::invalid_argument);
        EXPECT_THROW(canvas.SetWidestAspect(-1.0f), std::invalid_argument);
    });
    test.Frame();
}

}  // namespace
