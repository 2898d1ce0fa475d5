/*
 * Checks the triangles generated for UI images: plain, partly filled, sliced by a border and
 * turned. The fixture keeps a scene with one canvas, to which MakeImage adds an image of known
 * place and size. Draw then lays that image out and collects its vertices, three to a triangle.
 * The tests measure those vertices by covered area, by bounds as fractions of the rect, and by the
 * texture coordinates found at given positions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/common.hpp>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/gles/ImageGeometry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::FillMethod;
using engine::FillOrigin;
using engine::ImageType;
using engine::UiVertex;

constexpr glm::vec2 kScreen{1080.0f, 1920.0f};  // one pixel a canvas unit
constexpr glm::vec2 kRectMin{100.0f, 200.0f};
constexpr glm::vec2 kRectSize{400.0f, 200.0f};

// An image of 400x200 canvas units with its corner at (100, 200), turned by `angle`.
class ImageGeometryTest : public ::testing::Test {
protected:
    // Anchors and pivot both sit at the bottom-left corner, so the size delta is the size itself,
    // the local position is that corner, and a turn swings the rect about it. Calling this again
    // adds another image to the same canvas, but Draw looks only at the one it is given.
    engine::Image& MakeImage(float angle = 0.0f) {
        engine::Object& object = game.Scene().CreateObject("Image", canvas);
        auto& rect = object.AddComponent<engine::UiRect>();
        rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        rect.SetPivot({0.0f, 0.0f});
        rect.SetSizeDelta(kRectSize);
        object.GetTransform().SetLocalPosition({kRectMin, 0.0f});
        object.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, angle});
        return object.AddComponent<engine::Image>();
    }
    // The texture counts as 64x64 pixels, so a border of 16 reaches 16 / 64 = 0.25 into it.
    std::vector<UiVertex> Draw(const engine::Image& image, engine::SliceBorder border = {}) {
        std::vector<UiVertex> out;
        auto frame = engine::FrameOf(image.GetObject(), kScreen);
        engine::AppendImage(out, image, *frame, image.Colour(), border, {64, 64});
        return out;
    }

    testing_support::TestEngine game{[this](engine::Scene& s) {
        canvas = &s.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }};
    // Members are initialised in the order they are declared, so this null is written after `game`
    // is built. Only a value the scene callback stores later than that lasts.
    engine::Object* canvas = nullptr;

    // Runs a frame before each test body, ahead of any MakeImage call.
    void SetUp() override { game.Frame(); }
};

// Half the cross product of two edges, without its sign, so winding does not matter. Overlapping
// triangles count twice, which makes an overlap show up as too much area. The full rect gives 2 *
// 40000 = 80000.
float Area(const std::vector<UiVertex>& v) {
    float area = 0.0f;
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        glm::vec2 a = v[i + 1].position - v[i].position, b = v[i + 2].position - v[i].position;
        area += std::fabs(a.x * b.y - a.y * b.x) * 0.5f;
    }
    return area;
}

// The part of the rect the triangles cover, as fractions.
engine::Bounds FractionBounds(const std::vector<UiVertex>& v) {
    // Starts inside out, so the first vertex sets both corners. With no vertices it stays that
    // way.
    engine::Bounds b{glm::vec2(1e9f), glm::vec2(-1e9f)};
    for (const UiVertex& vertex : v) {
        glm::vec2 f = (vertex.position - kRectMin) / kRectSize;
        b.min = glm::min(b.min, f);
        b.max = glm::max(b.max, f);
    }
    return b;
}

TEST_F(ImageGeometryTest, FillShowsItsAmountFromItsOriginWithTheTextureUnstretched) {
    struct Case {
        FillMethod method;
        FillOrigin origin;
        float amount;
        glm::vec2 min, max;  // covered part of the rect, as fractions
        float area;          // fraction of the rect covered
    };
    // For 0.6 from the bottom, half a turn covers the left half and 0.1 of a turn, 36 degrees,
    // goes on past twelve o'clock. In the unit square the edge meets the top at 0.5 + 0.5 *
    // tan(36) = 0.8633. The extra triangle covers 0.5 * 0.3633 * 0.5 = 0.0908, which makes 0.5908
    // in all.
    const Case cases[] = {
        {FillMethod::Horizontal, FillOrigin::Left, 0.25f, {0.0f, 0.0f}, {0.25f, 1.0f}, 0.25f},
        {FillMethod::Horizontal, FillOrigin::Right, 0.25f, {0.75f, 0.0f}, {1.0f, 1.0f}, 0.25f},
        {FillMethod::Vertical, FillOrigin::Bottom, 0.5f, {0.0f, 0.0f}, {1.0f, 0.5f}, 0.5f},
        {FillMethod::Vertical, FillOrigin::Top, 0.3f, {0.0f, 0.7f}, {1.0f, 1.0f}, 0.3f},
        // Clockwise on screen: from six o'clock to nine. The sweep turns evenly in the
        // square the rect stretches, so only whole eighths cover their share of the area.
        {FillMethod::Radial360, FillOrigin::Bottom, 0.25f, {0.0f, 0.0f}, {0.5f, 0.5f}, 0.25f},
        {FillMethod::Radial360, FillOrigin::Top, 0.5f, {0.5f, 0.0f}, {1.0f, 1.0f}, 0.5f},
        {FillMethod::Radial360, FillOrigin::Right, 0.125f, {0.5f, 0.0f}, {1.0f, 0.5f}, 0.125f},
        {FillMethod::Radial360, FillOrigin::Left, 0.75f, {0.0f, 0.0f}, {1.0f, 1.0f}, 0.75f},
        {FillMethod::Radial360, FillOrigin::Bottom, 0.6f, {0.0f, 0.0f}, {0.8633f, 1.0f}, 0.5908f},
        {FillMethod::Radial360, FillOrigin::Top, 1.0f, {0.0f, 0.0f}, {1.0f, 1.0f}, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "method " << static_cast<int>(c.method) << " origin "
                                        << static_cast<int>(c.origin) << " amount " << c.amount);
        engine::Image& image = MakeImage();
        image.SetType(ImageType::Filled);
        image.SetFill(c.method, c.origin);
        image.SetFillAmount(c.amount);
        std::vector<UiVertex> v = Draw(image);
        // The expected fractions are rounded to four decimals, and over 80000 square units that
        // rounding alone can come to 4.
        EXPECT_NEAR(Area(v), c.area * kRectSize.x * kRectSize.y, 4.0f);
        engine::Bounds b = FractionBounds(v);
        EXPECT_NEAR(b.min.x, c.min.x, 1e-4f);
        EXPECT_NEAR(b.min.y, c.min.y, 1e-4f);
        EXPECT_NEAR(b.max.x, c.max.x, 1e-3f);
        EXPECT_NEAR(b.max.y, c.max.y, 1e-4f);
        // A vertex's uv has to follow from its place in the full rect, with v running down from
        // the top. A fill that squeezed the whole texture into the covered part would break this.
        for (const UiVertex& vertex : v) {
            glm::vec2 f = (vertex.position - kRectMin) / kRectSize;
            EXPECT_NEAR(vertex.uv.x, f.x, 1e-4f);
            EXPECT_NEAR(vertex.uv.y, 1.0f - f.y, 1e-4f);
        }
    }
}

// At zero the sweep starts and ends in the same direction, which must not be taken for a full
// turn.
TEST_F(ImageGeometryTest, EmptyFillDrawsNothing) {
    engine::Image& image = MakeImage();
    image.SetType(ImageType::Filled);
    image.SetFill(FillMethod::Radial360, FillOrigin::Top);
    image.SetFillAmount(0.0f);
    EXPECT_TRUE(Draw(image).empty());
}

// The type is left as created, so half a fill still covers the whole rect.
TEST_F(ImageGeometryTest, FillAmountIsIgnoredUnlessTheImageIsFilled) {
    engine::Image& image = MakeImage();
    image.SetFillAmount(0.5f);
    EXPECT_NEAR(Area(Draw(image)), kRectSize.x * kRectSize.y, 1.0f);
}

TEST_F(ImageGeometryTest, SlicedImageKeepsItsBordersAndStretchesItsMiddle) {
    struct Case {
        glm::vec2 size;
        float border;  // in canvas units once laid out
    };
    // In the narrow case two borders of 16 need 32 units where there are 20, so each shrinks to 16
    // * 20 / 32 = 10. Their inner edges then meet at x = 110, where both u = 0.25 and u = 0.75 are
    // sampled.
    for (const Case& c : {Case{{400.0f, 200.0f}, 16.0f}, Case{{20.0f, 200.0f}, 10.0f}}) {
        SCOPED_TRACE(c.size.x);
        engine::Image& image = MakeImage();
        image.GetObject().GetComponent<engine::UiRect>()->SetSizeDelta(c.size);
        image.SetType(ImageType::Sliced);
        std::vector<UiVertex> v = Draw(image, {{16.0f, 16.0f, 16.0f, 16.0f}});
        // Gaps between the pieces would lower this sum and overlaps would raise it.
        EXPECT_NEAR(Area(v), c.size.x * c.size.y, 1.0f);
        // Each side's inner edge sits `border` in and samples the texture a quarter in.
        auto sampledAt = [&](float x, float u) {
            return std::any_of(v.begin(), v.end(), [&](const UiVertex& vertex) {
                return std::fabs(vertex.position.x - x) < 1e-3f &&
                       std::fabs(vertex.uv.x - u) < 1e-4f;
            });
        };
        EXPECT_TRUE(sampledAt(kRectMin.x + c.border, 0.25f));
        EXPECT_TRUE(sampledAt(kRectMin.x + c.size.x - c.border, 0.75f));
        EXPECT_FALSE(sampledAt(kRectMin.x + 16.0f, 0.5f));
    }
}

TEST_F(ImageGeometryTest, SlicedImageWithoutABorderIsOneQuad) {
    engine::Image& image = MakeImage();
    image.SetType(ImageType::Sliced);
    // Two triangles of three vertices, where a border would have split the rect into more.
    EXPECT_EQ(Draw(image).size(), 6u);
}

TEST_F(ImageGeometryTest, TurnedRectTurnsItsTrianglesAndKeepsTheColour) {
    engine::Image& image = MakeImage(90.0f);
    image.SetColour({1.0f, 0.5f, 0.0f, 0.5f});
    std::vector<UiVertex> v = Draw(image);
    glm::vec2 min(1e9f), max(-1e9f);
    for (const UiVertex& vertex : v) {
        min = glm::min(min, vertex.position);
        max = glm::max(max, vertex.position);
        // Half of 255 is 127.5, which has to round up to 128.
        EXPECT_EQ(vertex.colour, (std::array<uint8_t, 4>{255, 128, 0, 128}));
    }
    // Turned anticlockwise about its bottom-left corner.
    EXPECT_NEAR(max.x - min.x, kRectSize.y, 1e-3f);
    // The 400 units of width now run upwards and the 200 of height run to the left, so the rect
    // spans x from -100 to 100 and y from 200 to 600.
    EXPECT_NEAR(max.y - min.y, kRectSize.x, 1e-3f);
    EXPECT_NEAR(max.x, kRectMin.x, 1e-3f);
}

}  // namespace
