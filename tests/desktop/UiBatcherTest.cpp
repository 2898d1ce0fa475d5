/*
 * Checks that UiBatcher gathers interface pieces into few batches by texture without changing
 * which piece lies on top. A frame runs in a fixed order: Begin with the screen size, vertices
 * pushed and closed by EndPiece for each piece, then Finish, after which Ordered and Batches can
 * be read. A table pins the exact order for small layouts. A second test compares random frames
 * with a plain check of every pair of pieces.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "engine/platform/gles/UiBatcher.h"

namespace {

using engine::UiBatcher;

constexpr glm::vec2 kScreen{100.0f, 100.0f};

struct Rect {
    uint32_t texture;
    glm::vec2 min;
    glm::vec2 max;
    // Zero makes the piece fully transparent, which is one of the reasons for the batcher to drop
    // it.
    uint8_t alpha = 255;
};

// Each rect becomes one piece of two triangles whose uv.x is its index, so the output tells
// which piece every vertex came from.
void Add(UiBatcher& batcher, const Rect& rect, int index) {
    auto& out = batcher.Vertices();
    const glm::vec2 uv(static_cast<float>(index), 0.0f);
    const std::array<uint8_t, 4> colour{255, 255, 255, rect.alpha};
    // Two triangles sharing the diagonal from min to max. All six vertices must be in before
    // EndPiece, which closes the piece and gives it its texture.
    for (glm::vec2 p : {rect.min, glm::vec2(rect.min.x, rect.max.y), rect.max, rect.min, rect.max,
                        glm::vec2(rect.max.x, rect.min.y)}) {
        out.push_back({p, uv, colour});
    }
    batcher.EndPiece(rect.texture);
}

// The pieces in the order drawn, by index, one entry a piece.
std::vector<int> DrawnOrder(const UiBatcher& batcher) {
    std::vector<int> order;
    const auto& v = batcher.Ordered();
    // Steps by six because Add writes six vertices a piece; the first one's uv.x is enough to name
    // it.
    for (size_t i = 0; i < v.size(); i += 6)
        order.push_back(static_cast<int>(v[i].uv.x));
    return order;
}

std::vector<uint32_t> BatchTextures(const UiBatcher& batcher) {
    std::vector<uint32_t> textures;
    for (const auto& batch : batcher.Batches())
        textures.push_back(batch.texture);
    return textures;
}

// The rects are listed from bottom to top. The expected order holds indices into them, with
// dropped pieces left out, and the expected batches hold one texture per draw call.
struct Case {
    const char* name;
    std::vector<Rect> rects;
    std::vector<int> drawn;
    std::vector<uint32_t> batches;
};

TEST(UiBatcher, GroupsTexturesWhereNothingBetweenOverlapsAndKeepsOrderWhereItDoes) {
    // In "a piece above two layers", piece 2 overlaps neither 0 nor 1, so it can join piece 0's
    // batch, while piece 3 overlaps all three and must come last: 0, 2, 1, 3. In the last case
    // piece 0 lies left of the screen, 1 above it, 2 has alpha 0 and 3 has no width. Piece 4
    // reaches from -10 to 5, so it is partly visible and stays.
    const std::vector<Case> cases{
        // Buttons side by side, each an image with its label on top: two calls, not six.
        {"labels over their own buttons",
         {{1, {0, 0}, {30, 20}},
          {2, {5, 5}, {25, 15}},
          {1, {40, 0}, {70, 20}},
          {2, {45, 5}, {65, 15}},
          {1, {75, 0}, {99, 20}},
          {2, {80, 5}, {95, 15}}},
         {0, 2, 4, 1, 3, 5},
         {1, 2}},
        {"a stack of alternating textures stays a stack",
         {{1, {0, 0}, {50, 50}}, {2, {10, 10}, {40, 40}}, {1, {20, 20}, {30, 30}}},
         {0, 1, 2},
         {1, 2, 1}},
        {"one texture overlapping itself keeps painter's order in one call",
         {{3, {0, 0}, {50, 50}}, {3, {10, 10}, {60, 60}}, {3, {5, 5}, {20, 20}}},
         {0, 1, 2},
         {3}},
        {"touching along an edge is not overlapping",
         {{1, {0, 0}, {50, 50}}, {2, {50, 0}, {100, 50}}, {1, {0, 50}, {50, 100}}},
         {0, 2, 1},
         {1, 2}},
        {"a piece above two layers goes above both",
         {{1, {0, 0}, {50, 50}},
          {2, {10, 10}, {40, 40}},
          {1, {60, 60}, {90, 90}},
          {3, {0, 30}, {95, 95}}},
         {0, 2, 1, 3},
         {1, 2, 3}},
        {"off screen, transparent and empty pieces are dropped",
         {{1, {-50, 0}, {-10, 20}},
          {1, {0, 120}, {40, 160}},
          {2, {10, 10}, {20, 20}, 0},
          {2, {30, 30}, {30, 60}},
          {1, {-10, -10}, {5, 5}}},
         {4},
         {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiBatcher batcher;
        batcher.Begin(kScreen);
        for (size_t i = 0; i < c.rects.size(); ++i)
            Add(batcher, c.rects[i], static_cast<int>(i));
        batcher.Finish();
        EXPECT_EQ(DrawnOrder(batcher), c.drawn);
        EXPECT_EQ(BatchTextures(batcher), c.batches);
        // Batches must cover the ordered vertices without gap or overlap. Two batches of three
        // pieces start at 0 and 18 and end at 36.
        int first = 0;
        for (const auto& batch : batcher.Batches()) {
            EXPECT_EQ(batch.first, first);
            first += batch.count;
        }
        EXPECT_EQ(first, static_cast<int>(batcher.Ordered().size()));
    }
}

TEST(UiBatcher, NeverSwapsTwoOverlappingPiecesOfManyRandomFrames) {
    // The fixed seed gives the same generator sequence on each run, so a failing frame can be
    // reproduced.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> at(-10.0f, 100.0f);
    std::uniform_real_distribution<float> size(1.0f, 40.0f);
    std::uniform_int_distribution<uint32_t> texture(1, 4);
    // One batcher serves all the frames, so anything Begin failed to clear from the frame before
    // would show up here.
    UiBatcher batcher;
    for (int frame = 0; frame < 200; ++frame) {
        std::vector<Rect> rects;
        for (int i = 0; i < 60; ++i) {
            glm::vec2 min(at(random), at(random));
            rects.push_back({texture(random), min, min + glm::vec2(size(random), size(random))});
        }
        batcher.Begin(kScreen);
        for (size_t i = 0; i < rects.size(); ++i)
            Add(batcher, rects[i], static_cast<int>(i));
        batcher.Finish();
        std::vector<int> drawn = DrawnOrder(batcher);
        // Turns the drawn order round: position[i] is when piece i was drawn, or -1 if it was
        // dropped. A drawn order of 2, 0 gives position[2] = 0 and position[0] = 1.
        std::vector<int> position(rects.size(), -1);
        for (size_t p = 0; p < drawn.size(); ++p)
            position[static_cast<size_t>(drawn[p])] = static_cast<int>(p);
        for (size_t i = 0; i < rects.size(); ++i) {
            const Rect& a = rects[i];
            // Strict comparisons, so a piece only touching the screen's edge counts as outside.
            // These rects are opaque and at least one unit wide and high, so being off screen is
            // the only reason to drop one.
            const bool onScreen = a.max.x > 0 && a.max.y > 0 && a.min.x < 100 && a.min.y < 100;
            ASSERT_EQ(position[i] >= 0, onScreen) << "frame " << frame << " piece " << i;
            // Piece j was added before piece i, so where the two overlap it has to be drawn first.
            for (size_t j = 0; j < i && onScreen; ++j) {
                const Rect& b = rects[j];
                const bool overlap = a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y &&
                                     b.min.y < a.max.y;
                if (overlap && position[j] >= 0) {
                    ASSERT_LT(position[j], position[i]) << "frame " << frame;
                }
            }
        }
        // At least two pieces must share a batch in every frame; drawing each piece by itself
        // would pass the order check but fail here.
        EXPECT_LT(batcher.Batches().size(), drawn.size()) << "frame " << frame;
    }
}

}  // namespace
