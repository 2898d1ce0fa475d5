/*
 * Checks the vertices engine::AppendText produces for a text, using the font baked for the game.
 * Two tests ask the font itself about size buckets and fallback glyphs; the others use a fixture
 * that runs one frame to have a canvas, makes Text objects under it and draws them one at a time
 * into a vector. Results are judged by bounding boxes, vertex counts and single vertices. A drawn
 * glyph is six vertices, so vertex 6 begins the second glyph.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include <glm/common.hpp>

#include "engine/assets/AssetSource.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/gles/FontGlyphs.h"
#include "engine/platform/gles/TextGeometry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::FontFace;
using engine::FontGlyphs;
using engine::TextAlignment;
using engine::UiVertex;

constexpr glm::vec2 kFullScreen{1080.0f, 1920.0f};  // one pixel a canvas unit
constexpr glm::vec2 kRectMin{100.0f, 300.0f};
constexpr glm::vec2 kRectMax{900.0f, 700.0f};

// The game's own font, as the asset generator baked it.
const FontGlyphs& Font() {
    // Both statics are made on the first call and shared by the tests after it. The asset source
    // comes first because the font's constructor reads through it.
    static const engine::FolderAssetSource assets(AERODASH_ASSET_DIR);
    static const FontGlyphs font(assets.Read("fonts/interface.glyphs"),
                                 assets.Where("fonts/interface.glyphs"));
    return font;
}

// Starts inside out, so the first vertex sets both corners. Without vertices it stays inverted,
// with a negative width and height.
struct Box {
    glm::vec2 min{1e9f};
    glm::vec2 max{-1e9f};
};

Box BoxOf(const std::vector<UiVertex>& v) {
    Box b;
    for (const UiVertex& vertex : v) {
        b.min = glm::min(b.min, vertex.position);
        b.max = glm::max(b.max, vertex.position);
    }
    return b;
}

// A text in a 800x400 rect with its corner at (100, 300).
class TextGeometryTest : public ::testing::Test {
protected:
    // Anchors and pivot are all zero, so the size delta is the rect's whole size and the local
    // position is its lower-left corner. Each call adds another object under the same name, so
    // tests hold on to the returned reference rather than look it up. Needs the canvas, hence a
    // frame run first.
    engine::Text& MakeText(const char* content, float size = 48.0f) {
        engine::Object& object = game.Scene().CreateObject("Text", canvas);
        auto& rect = object.AddComponent<engine::UiRect>();
        rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        rect.SetPivot({0.0f, 0.0f});
        rect.SetSizeDelta(kRectMax - kRectMin);
        object.GetTransform().SetLocalPosition({kRectMin, 0.0f});
        auto& text = object.AddComponent<engine::Text>();
        text.SetText(content);
        text.SetFontSize(size);
        return text;
    }
    // FrameOf's result is dereferenced without a check, so the text must have a frame on that
    // screen, as those from MakeText do. Only the text passed in is drawn, whatever else the scene
    // holds.
    std::vector<UiVertex> Draw(const engine::Text& text, glm::vec2 screen = kFullScreen) {
        std::vector<UiVertex> out;
        engine::AppendText(out, text, *engine::FrameOf(text.GetObject(), screen), Font());
        return out;
    }

    testing_support::TestEngine game{[this](engine::Scene& s) {
        canvas = &s.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }};
    // Initialised after game, so a scene built as early as game's constructor would have its
    // pointer reset to null here. The frame in SetUp fills it in.
    engine::Object* canvas = nullptr;

    void SetUp() override { game.Frame(); }
};

TEST(FontAtlasTest, BucketIsTheSmallestAtLeastAsLargeAsTheTypeOnScreen) {
    struct Case {
        float pixels;
        float bucket;
    };
    // In-between sizes round up: 18.5 takes 24 and 60 takes 72. An exact size takes its own
    // bucket, and 500, larger than the largest bucket, takes 96.
    for (const Case& c : {Case{8.0f, 18.0f}, Case{18.0f, 18.0f}, Case{18.5f, 24.0f},
                          Case{48.0f, 48.0f}, Case{60.0f, 72.0f}, Case{500.0f, 96.0f}}) {
        EXPECT_EQ(Font().BucketSize(Font().BucketFor(c.pixels)), c.bucket) << c.pixels;
    }
}

TEST(FontAtlasTest, GlyphsOutsideTheCoveredRangesDrawAsAQuestionMark) {
    // Glyphs are compared by their place in the atlas: the same top-left uv means the same
    // picture. 0x4E00 is an ideograph the font lacks, while 0xE9 has a glyph of its own.
    const engine::Glyph& question = Font().GlyphOf(FontFace::Regular, 2, '?');
    const engine::Glyph& ideograph = Font().GlyphOf(FontFace::Regular, 2, 0x4E00);
    EXPECT_EQ(ideograph.uvTopLeft, question.uvTopLeft);
    const engine::Glyph& eAcute = Font().GlyphOf(FontFace::Regular, 2, 0xE9);
    EXPECT_NE(eAcute.uvTopLeft, question.uvTopLeft);
    EXPECT_GT(Font().GlyphOf(FontFace::Regular, 2, 'W').advance,
              Font().GlyphOf(FontFace::Regular, 2, 'i').advance);
}

TEST_F(TextGeometryTest, AlignmentPlacesTheBlockInItsRect) {
    constexpr float kSize = 48.0f;
    for (int a = 0; a < 9; ++a) {
        SCOPED_TRACE(a);
        engine::Text& text = MakeText("Hello\nWorld", kSize);
        text.SetAlignment(static_cast<TextAlignment>(a));
        Box box = BoxOf(Draw(text));
        // The nine alignments run row by row from the top left. For a = 5, row 1 and column 2, the
        // right edge must be near 900 and the vertical middle near 500. The tolerances, 7.2 units
        // across and up to 16.8 upwards, allow for the gap between a glyph's edges and the space
        // the line reserves for it.
        int row = a / 3, column = a % 3;
        glm::vec2 centre = (kRectMin + kRectMax) * 0.5f;
        if (column == 0) {
            EXPECT_NEAR(box.min.x, kRectMin.x, 0.15f * kSize);
        }
        if (column == 1) {
            EXPECT_NEAR((box.min.x + box.max.x) * 0.5f, centre.x, 0.15f * kSize);
        }
        if (column == 2) {
            EXPECT_NEAR(box.max.x, kRectMax.x, 0.15f * kSize);
        }
        // Heights grow upwards, so the top row is measured at max.y.
        if (row == 0) {
            EXPECT_NEAR(box.max.y, kRectMax.y, 0.35f * kSize);
        }
        if (row == 1) {
            EXPECT_NEAR((box.min.y + box.max.y) * 0.5f, centre.y, 0.25f * kSize);
        }
        if (row == 2) {
            EXPECT_NEAR(box.min.y, kRectMin.y, 0.35f * kSize);
        }
        EXPECT_GE(box.min.y, kRectMin.y - 1.0f);
        EXPECT_LE(box.max.y, kRectMax.y + 1.0f);
    }
}

TEST_F(TextGeometryTest, LineBreaksStackLinesOneLineHeightApart) {
    engine::Text& one = MakeText("H");
    engine::Text& two = MakeText("H\nH");
    std::vector<UiVertex> single = Draw(one);
    std::vector<UiVertex> stacked = Draw(two);
    ASSERT_EQ(single.size(), 6u);
    ASSERT_EQ(stacked.size(), 12u);
    float lineHeight = 48.0f * Font().LineHeight(FontFace::Regular);
    // The second line has the smaller y, so the difference is positive. Both lines hold the same
    // letter, so they also start at the same x.
    EXPECT_NEAR(stacked[0].position.y - stacked[6].position.y, lineHeight, 1e-3f);
    EXPECT_EQ(stacked[0].position.x, stacked[6].position.x);
}

TEST_F(TextGeometryTest, SpacesAdvanceWithoutDrawingAndEmptyTextDrawsNothing) {
    std::vector<UiVertex> apart = Draw(MakeText("A A"));
    std::vector<UiVertex> together = Draw(MakeText("AA"));
    ASSERT_EQ(apart.size(), 12u);
    ASSERT_EQ(together.size(), 12u);
    // Each text is drawn in an identical rect, so the distance between the two letters differs
    // only by the space.
    EXPECT_GT(apart[6].position.x - apart[0].position.x,
              together[6].position.x - together[0].position.x);
    EXPECT_TRUE(Draw(MakeText("")).empty());
}

TEST_F(TextGeometryTest, TypeScalesWithTheScreenWhicheverBucketItComesFrom) {
    engine::Text& text = MakeText("Ag", 96.0f);
    Box full = BoxOf(Draw(text, kFullScreen));
    // A third of the screen is 360 by 640, where type of 96 units is about 32 pixels high and
    // comes from a smaller bucket. Scaled back by three, the boxes may differ by half a
    // small-screen pixel in height and one in width.
    Box third = BoxOf(Draw(text, kFullScreen / 3.0f));
    EXPECT_NEAR((third.max.y - third.min.y) * 3.0f, full.max.y - full.min.y, 1.5f);
    EXPECT_NEAR((third.max.x - third.min.x) * 3.0f, full.max.x - full.min.x, 3.0f);
}

TEST_F(TextGeometryTest, BoldIsWiderAndColourIsTheTexts) {
    engine::Text& regular = MakeText("Aerodash");
    engine::Text& bold = MakeText("Aerodash");
    bold.SetBold(true);
    bold.SetColour({0.0f, 1.0f, 0.0f, 1.0f});
    Box r = BoxOf(Draw(regular));
    std::vector<UiVertex> b = Draw(bold);
    // Same word, same size: only the weight can make the box wider. The colour arrives as bytes,
    // 1.0 becoming 255.
    EXPECT_GT(BoxOf(b).max.x - BoxOf(b).min.x, r.max.x - r.min.x);
    for (const UiVertex& v : b)
        EXPECT_EQ(v.colour, (std::array<uint8_t, 4>{0, 255, 0, 255}));
}

TEST_F(TextGeometryTest, MalformedUtf8DrawsAQuestionMarkPerBadSequence) {
    // 0xC3 opens a two-byte sequence, but the string ends there. It must draw exactly one question
    // mark, so the vertex count and the last uv match those of "A?".
    std::vector<UiVertex> bad = Draw(MakeText("A\xC3"));
    std::vector<UiVertex> question = Draw(MakeText("A?"));
    ASSERT_EQ(bad.size(), question.size());
    EXPECT_EQ(bad.back().uv, question.back().uv);
}

}  // namespace

namespace {

TEST_F(TextGeometryTest, ALineWiderThanItsRectBreaksAtSpaces) {
    constexpr float kSize = 48.0f;
    engine::Text& wide = MakeText(
        "Slide your aircraft between the walls, grab the pickups and outfly the enemy.", kSize);
    Box box = BoxOf(Draw(wide));
    EXPECT_GE(box.min.x, kRectMin.x - 0.15f * kSize);
    EXPECT_LE(box.max.x, kRectMax.x + 0.15f * kSize);
    // Broken into more than one line, so the block is taller than one line of type.
    EXPECT_GT(box.max.y - box.min.y, 1.5f * kSize);

    // One word too wide for the rect keeps its line rather than vanishing.
    engine::Text& word = MakeText("Pneumonoultramicroscopicsilicovolcanoconiosis", 96.0f);
    EXPECT_FALSE(Draw(word).empty());
    // Staying below 144 units, one and a half times the type size, shows that the word was not
    // split over a second line.
    EXPECT_LT(BoxOf(Draw(word)).max.y - BoxOf(Draw(word)).min.y, 1.5f * 96.0f);
}

}  // namespace
