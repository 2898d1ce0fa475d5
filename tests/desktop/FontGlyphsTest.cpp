/*
 * Checks the reader of baked font glyph files and the atlas that pairs those glyphs with an image.
 * One test damages copies of the generated file, a field at a time, and looks for the matching
 * refusal. The offset helpers find each field by following the counts stored in the file, so they
 * have to be called while the earlier counts are still intact. Another test offers an image of the
 * wrong size, and the last bakes the fonts again and compares them with what the game loads.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "engine/assets/AssetError.h"
#include "engine/assets/Assets.h"
#include "engine/platform/gles/FontAtlas.h"
#include "engine/platform/gles/FontGlyphs.h"
#include "font_bake.h"

namespace {

using Bytes = std::vector<uint8_t>;
using engine::FontFace;
using engine::FontGlyphs;

const std::filesystem::path kAssets(AERODASH_ASSET_DIR);

// Throws if the file cannot be opened, so a missing asset is not mistaken for an empty one. The
// empty braces in the return become the end-of-stream iterator.
Bytes ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    return {std::istreambuf_iterator<char>(in), {}};
}

// The file is read once, on first use, and shared by the tests, so a test that changes bytes has
// to work on its own copy.
const Bytes& Generated() {
    static const Bytes bytes = ReadFile(kAssets / "fonts/interface.glyphs");
    return bytes;
}

// Little-endian: the bytes 00 08 00 00 read as 2048. The top byte is widened to unsigned first,
// because shifting it by 24 as an int could run into the sign bit.
uint32_t Get(const Bytes& b, size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
void Set(Bytes& b, size_t at, uint32_t value) {
    for (size_t i = 0; i < 4; ++i, value >>= 8)
        b[at + i] = static_cast<uint8_t>(value);
}
// Stores the float's bit pattern, so even a NaN reaches the file unchanged.
void SetFloat(Bytes& b, size_t at, float value) {
    Set(b, at, std::bit_cast<uint32_t>(value));
}
void Set16(Bytes& b, size_t at, uint16_t value) {
    b[at] = static_cast<uint8_t>(value);
    b[at + 1] = static_cast<uint8_t>(value >> 8);
}

// Where the parts of a glyph file lie, found from its own counts.
constexpr size_t kWidth = 12, kHeight = 16, kBuckets = 20, kSizes = 24;
// The bucket sizes take four bytes each, so the range count moves with the number of buckets. With
// six buckets it lies at 24 + 4 * 6 = 48.
size_t RangeCountAt(const Bytes& b) {
    return kSizes + 4 * Get(b, kBuckets);
}
size_t RangesAt(const Bytes& b) {
    return RangeCountAt(b) + 4;
}
// Each range takes eight bytes: its first codepoint, then how many codepoints it holds.
size_t FaceAt(const Bytes& b) {
    return RangesAt(b) + 8 * Get(b, RangeCountAt(b));
}
// The regular face's first glyph (U+0020 at the smallest size): box, then quad, advance.
size_t FirstGlyphAt(const Bytes& b) {
    // Skips the two floats at the head of the face, the second of which is its line height.
    return FaceAt(b) + 8;
}
// Its first visible glyph, '!', the next one.
size_t ExclamationAt(const Bytes& b) {
    // A glyph takes 28 bytes: four 16-bit box sides (8), four quad floats (16) and the advance
    // (4). The quad therefore starts at +8 and the advance at +24.
    return FirstGlyphAt(b) + 28;
}

// Returns the message of the AssetError, or an empty string if the file was accepted. Exceptions
// of other types pass through and fail the test.
std::string Refusal(const Bytes& bytes) {
    try {
        FontGlyphs glyphs(bytes, "fonts/interface.glyphs");
    } catch (const engine::AssetError& e) {
        return e.what();
    }
    return "";
}

// Each broken file is refused naming itself and what is wrong, never read past its end.
TEST(FontGlyphsTest, ABrokenGlyphFileIsRefusedNamingWhatIsWrong) {
    struct Case {
        const char* name;
        std::function<void(Bytes&)> breakIt;
        std::string fault;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each change leaves the checks before the intended one satisfied, so the order of the
    // reader's checks matters. A quad's left side set to 100 is still within the 144 px allowed
    // and fails only for lying past its right side. A first range moved to start at 64 just misses
    // '?', which is 63. A box's right side becomes 2049 in an image 2048 wide.
    const std::vector<Case> cases = {
        {"empty", [](Bytes& b) { b.clear(); }, "not a glyph file"},
        {"another kind of file", [](Bytes& b) { b[0] = 'P'; }, "not a glyph file"},
        {"a later format", [](Bytes& b) { Set(b, 8, 2); }, "format version 2, where"},
        {"cut in its header", [](Bytes& b) { b.resize(14); },
         "cut short: it ends at byte 14 in the image width"},
        {"cut in its last glyph", [](Bytes& b) { b.pop_back(); }, "cut short: its"},
        {"bytes after its end", [](Bytes& b) { b.push_back(0); }, "bytes after its end"},
        {"no image", [](Bytes& b) { Set(b, kWidth, 0); }, "an image of 0x"},
        {"an image too tall", [](Bytes& b) { Set(b, kHeight, 9000); }, "x9000, where each side"},
        {"no buckets", [](Bytes& b) { Set(b, kBuckets, 0); }, "0 buckets"},
        {"more buckets than there can be", [](Bytes& b) { Set(b, kBuckets, 0xFFFFFFFF); },
         "4294967295 buckets"},
        {"buckets not rising", [](Bytes& b) { Set(b, kSizes + 4, Get(b, kSizes)); },
         "bucket 1's size 18 is not above the one before"},
        {"a bucket size not a number", [nan](Bytes& b) { SetFloat(b, kSizes, nan); },
         "bucket 0's size nan"},
        {"no ranges", [](Bytes& b) { Set(b, RangeCountAt(b), 0); }, "0 codepoint ranges"},
        {"a range going past Unicode's end", [](Bytes& b) { Set(b, RangesAt(b) + 4, 0xFFFFFFF0); },
         "goes past U+10FFFF"},
        {"an empty range", [](Bytes& b) { Set(b, RangesAt(b) + 4, 0); }, "is empty"},
        {"ranges overlapping", [](Bytes& b) { Set(b, RangesAt(b) + 8, 100); },
         "range 1 (from U+0064) does not start after the one before ends"},
        {"ranges too long to count", [](Bytes& b) { Set(b, RangesAt(b) + 8 + 4, 0x10000); },
         "more than 4096 glyphs a bucket"},
        {"no '?' among the ranges", [](Bytes& b) { Set(b, RangesAt(b), 64); },
         "no range holds '?'"},
        {"a line height of nothing", [](Bytes& b) { SetFloat(b, FaceAt(b) + 4, 0.0f); },
         "the regular face's ascent"},
        {"a box outside the image",
         [](Bytes& b) {
             Set16(b, ExclamationAt(b) + 4, static_cast<uint16_t>(Get(b, kWidth) + 1));
         },
         "glyph U+0021 of the regular face at 18 px: its box"},
        {"a box inside out",
         [](Bytes& b) { Set16(b, ExclamationAt(b), static_cast<uint16_t>(Get(b, kWidth))); },
         "is inside out or outside the 2048x"},
        {"a quad not a number", [nan](Bytes& b) { SetFloat(b, ExclamationAt(b) + 8, nan); },
         "glyph U+0021 of the regular face at 18 px: nan is not a number within 144 px"},
        {"an advance beyond reach", [](Bytes& b) { SetFloat(b, ExclamationAt(b) + 24, 1e30f); },
         "is not a number within"},
        {"a quad inside out", [](Bytes& b) { SetFloat(b, ExclamationAt(b) + 8, 100.0f); },
         "its quad is inside out"},
    };
    // The untouched file has to be accepted first, or the refusals below would prove nothing about
    // the changes.
    ASSERT_EQ(Refusal(Generated()), "");
    for (const Case& c : cases) {
        // A fresh copy for each case, so that one change never adds to another.
        Bytes bytes = Generated();
        c.breakIt(bytes);
        const std::string refusal = Refusal(bytes);
        EXPECT_THAT(refusal, ::testing::StartsWith("fonts/interface.glyphs: ")) << c.name;
        EXPECT_THAT(refusal, ::testing::HasSubstr(c.fault)) << c.name;
    }
}

TEST(FontGlyphsTest, AnImageOfAnotherSizeIsRefusedNamingIt) {
    FontGlyphs glyphs(Generated(), "interface.glyphs");
    const glm::ivec2 size = glyphs.ImageSize();
    // One row too short, with a pixel buffer of that same smaller size, so the only disagreement
    // is with the size the glyphs were placed in.
    const glm::ivec2 wrong{size.x, size.y - 1};
    try {
        engine::FontAtlas atlas(glyphs, wrong,
                                Bytes(static_cast<size_t>(wrong.x) * static_cast<size_t>(wrong.y)),
                                "interface.png");
        // Reached only if the constructor did not throw.
        ADD_FAILURE() << "an image of the wrong size was taken";
    } catch (const engine::AssetError& e) {
        EXPECT_THAT(e.what(), ::testing::StartsWith("interface.png: the image is 2048x"));
        EXPECT_THAT(e.what(), ::testing::HasSubstr("where its glyphs were placed in 2048x" +
                                                   std::to_string(size.y)));
    }
}

// The game reads what the generator baked, glyph for glyph and pixel for pixel: the fonts
// baked again here match the generated files as the game loads them.
TEST(FontGlyphsTest, TheGeneratedAtlasReadsBackAsBaked) {
    const auto font = [](const char* file) {
        return assetgen::FontFile{file,
                                  ReadFile(std::filesystem::path(AERODASH_TEST_FONT_DIR) / file)};
    };
    const assetgen::BakedFont baked =
        assetgen::bake_font(font("DejaVuSans.ttf"), font("DejaVuSans-Bold.ttf"));
    const FontGlyphs fromBake(baked.glyphs, "baked");

    engine::Assets assets(kAssets);
    const engine::FontAtlas atlas = engine::FontAtlas::Interface(assets);
    ASSERT_EQ(atlas.Size(), glm::ivec2(baked.width, baked.height));
    // Compared as a single bool, so a mismatch prints this message and not the contents of the
    // images.
    EXPECT_TRUE(atlas.Pixels() == baked.pixels) << "the image lost or changed pixels";

    const FontGlyphs& read = atlas.Glyphs();
    const glm::vec2 size(atlas.Size());
    int visible = 0;
    for (FontFace face : {FontFace::Regular, FontFace::Bold}) {
        EXPECT_EQ(read.Ascent(face), fromBake.Ascent(face));
        EXPECT_EQ(read.LineHeight(face), fromBake.LineHeight(face));
        for (int bucket = 0; bucket < 6; ++bucket) {
            // The walk also takes in codepoints that fall in no range, for which both readers have
            // to give the same answer.
            for (char32_t c = 32; c < 0x2030; ++c) {
                const engine::Glyph& g = read.GlyphOf(face, bucket, c);
                const engine::Glyph& b = fromBake.GlyphOf(face, bucket, c);
                // Assertions that stop the test, since one wrong offset could otherwise report a
                // failure for each of thousands of glyphs.
                ASSERT_EQ(g.min, b.min);
                ASSERT_EQ(g.max, b.max);
                ASSERT_EQ(g.uvTopLeft, b.uvTopLeft);
                ASSERT_EQ(g.uvBottomRight, b.uvBottomRight);
                ASSERT_EQ(g.advance, b.advance);
                // A glyph with a quad draws coverage from inside its own box.
                const glm::ivec2 from(glm::round(g.uvTopLeft * size));
                // Rounded because a uv multiplied back by the image size can land just below a
                // whole pixel, and cutting it off would shift the box by one.
                const glm::ivec2 to(glm::round(g.uvBottomRight * size));
                // Only printable ASCII after the space is searched for ink, and a glyph without a
                // quad is passed over here; the count at the end catches it.
                if (c > 32 && c < 127 && g.max.x > g.min.x) {
                    bool drawn = false;
                    for (int y = from.y; y < to.y && !drawn; ++y)
                        for (int x = from.x; x < to.x && !drawn; ++x)
                            drawn = atlas.Pixels()[static_cast<size_t>(y) * baked.width +
                                                   static_cast<size_t>(x)] > 0;
                    EXPECT_TRUE(drawn) << "U+" << std::hex << static_cast<uint32_t>(c);
                    visible += drawn;
                }
            }
        }
    }
    // Two faces, six buckets and the 94 codepoints from 33 to 126 make 1128 glyphs. A visible
    // glyph baked with an empty quad would leave the count short.
    EXPECT_EQ(visible, 2 * 6 * 94);
}

}  // namespace
