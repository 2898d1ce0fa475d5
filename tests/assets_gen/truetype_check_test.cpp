/*
 * Damages copies of a real TrueType font and checks that both the glyph checker and the font bake
 * refuse them with a message naming the fault. The helpers find a table through the font's
 * directory, then a glyph through the tables, so that a case can overwrite one exact field.
 * CheckGlyph questions the checker directly, while BakeRefusal runs the whole bake and turns its
 * exception into a message. The untouched fonts must pass the checker and bake, which ties the
 * refusals to the damage.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "font_bake.h"
#include "truetype_check.h"

namespace {

using Font = std::vector<uint8_t>;

Font Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // Throwing keeps an unreadable path from passing for an empty font, which the bake is expected
    // to refuse.
    if (!in) throw std::runtime_error("cannot read " + file.string());
    return {std::istreambuf_iterator<char>(in), {}};
}

Font DejaVu(const char* file) {
    return Read(std::filesystem::path(AERODASH_TEST_FONT_DIR) / file);
}

// Bakes the font as the regular face beside the game's bold one; the refusal's message.
std::optional<std::string> BakeRefusal(const std::string& name, const Font& font) {
    try {
        assetgen::bake_font({name, font}, {"DejaVuSans-Bold.ttf", DejaVu("DejaVuSans-Bold.ttf")});
    } catch (const std::runtime_error& e) {
        // A bold face that cannot be read also ends up here, but its message lacks the "font
        // <name>: " opening the tests ask for, so it does not pass for a refusal.
        return e.what();
    }
    return std::nullopt;
}

// Font numbers are stored with the high byte first: bytes 01 02 read as 0x0102, which is 258. At
// most four bytes fit the result, and the caller must keep the range inside the font.
uint32_t Get(const Font& font, size_t at, int bytes) {
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value = value << 8 | font[at + static_cast<size_t>(i)];
    return value;
}

// The reverse of Get: fills from the last byte backwards, taking the low 8 bits each time. Writing
// 0x7FFF in two bytes stores 7F, then FF. Higher bits that do not fit are dropped.
void Set(Font& font, size_t at, int bytes, uint32_t value) {
    for (int i = bytes - 1; i >= 0; --i, value >>= 8) {
        font[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value);
    }
}

// The directory record of a table: its name at +0, offset at +8, length at +12.
size_t Record(const Font& font, const char* tag) {
    // The table count is at byte 4 and the 16-byte records begin at byte 12, so the third record
    // is at 44.
    for (size_t t = 0; t < Get(font, 4, 2); ++t) {
        const size_t record = 12 + 16 * t;
        if (std::string(font.begin() + static_cast<long>(record),
                        font.begin() + static_cast<long>(record) + 4) == tag) {
            return record;
        }
    }
    throw std::logic_error(std::string("the test font has no ") + tag);
}

size_t TableAt(const Font& font, const char* tag) {
    return Get(font, Record(font, tag) + 8, 4);
}

// Where glyph g's outline starts in the file, and its length (long locations or short).
struct Outline {
    size_t at;
    size_t length;
};
Outline OutlineOf(const Font& font, int g) {
    // This field of the head table gives the width of the glyph locations: 1 means four bytes
    // each, otherwise two.
    const bool longs = Get(font, TableAt(font, "head") + 50, 2) == 1;
    const size_t loca = TableAt(font, "loca");
    // Short locations hold half the real offset, so a stored 300 means byte 600 of the glyf table.
    const auto location = [&](int i) -> size_t {
        return longs ? Get(font, loca + 4 * static_cast<size_t>(i), 4)
                     : 2 * size_t{Get(font, loca + 2 * static_cast<size_t>(i), 2)};
    };
    // A glyph ends where the next begins. The location table has one entry more than there are
    // glyphs, so this works for the last glyph too; equal neighbours mean a glyph with no outline.
    return {TableAt(font, "glyf") + location(g), location(g + 1) - location(g)};
}
int Glyphs(const Font& font) {
    return static_cast<int>(Get(font, TableAt(font, "maxp") + 4, 2));
}
// The count is signed, and a negative one marks a compound glyph. Without the cast 0xFFFF would
// read as 65535 contours instead of -1.
int Contours(const Font& font, int g) {
    return static_cast<int16_t>(Get(font, OutlineOf(font, g).at, 2));
}
int FirstGlyph(const Font& font, const std::function<bool(int contours)>& wanted) {
    for (int g = 0; g < Glyphs(font); ++g) {
        // The length is tested first because an empty glyph has no header, and reading its contour
        // count would take bytes of the next glyph.
        if (OutlineOf(font, g).length > 0 && wanted(Contours(font, g))) return g;
    }
    throw std::logic_error("the test font has no such glyph");
}

std::optional<std::string> CheckGlyph(const Font& font, int g) {
    assetgen::TrueTypeCheck check(font);
    // A fault in the tables is returned before any glyph is looked at, so table damage shows up
    // through this helper as well.
    if (auto fault = check.Tables()) return fault;
    return check.Glyph(g);
}

TEST(TrueTypeCheckTest, EveryGlyphOfTheGamesFontsPasses) {
    for (const char* file : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
        const Font font = DejaVu(file);
        assetgen::TrueTypeCheck check(font);
        ASSERT_EQ(check.Tables(), std::nullopt) << file;
        for (int g = 0; g < Glyphs(font); ++g) {
            ASSERT_EQ(check.Glyph(g), std::nullopt) << file << " glyph " << g;
        }
    }
}

// Each broken glyph is named with what is wrong, where stb_truetype would have read past
// it, followed it for ever or stopped the program.
TEST(TrueTypeCheckTest, ABrokenGlyphIsNamedWithItsFault) {
    const Font dejaVu = DejaVu("DejaVuSans.ttf");
    // Two contours are the least that can be put out of order, which one of the cases below needs.
    const int simple = FirstGlyph(dejaVu, [](int contours) { return contours >= 2; });
    const int compound = FirstGlyph(dejaVu, [](int contours) { return contours < 0; });
    struct Case {
        const char* name;
        int glyph;
        std::function<void(Font&)> breakIt;
        std::string fault;
    };
    // The box case writes 32767, the largest signed 16-bit number, as the left edge to push it
    // past the right one. The last case damages nothing: glyphs are numbered from 0, so the count
    // itself is the first number that does not exist.
    const std::vector<Case> cases = {
        {"instructions longer than the glyph", simple,
         [&](Font& f) {
             // The header takes 10 bytes: the contour count and four box edges. Two bytes per
             // contour follow, then the instruction length, so with two contours that length sits
             // at +14.
             const size_t ends = OutlineOf(f, simple).at + 10;
             Set(f, ends + 2 * static_cast<size_t>(Contours(f, simple)), 2, 0xFFFF);
         },
         "glyph " + std::to_string(simple) + "'s outline runs past its data"},
        {"contours ending out of order", simple,
         [&](Font& f) {
             const size_t ends = OutlineOf(f, simple).at + 10;
             // Gives the second contour the same last point as the first; the ends must rise
             // strictly.
             Set(f, ends + 2, 2, Get(f, ends, 2));
         },
         "glyph " + std::to_string(simple) + "'s contours are out of order"},
        {"a compound glyph made of itself", compound,
         [&](Font& f) { Set(f, OutlineOf(f, compound).at + 12, 2, compound); },
         "glyph " + std::to_string(compound) + " is made of itself"},
        {"a part placed by its points", compound,
         [&](Font& f) {
             // A compound glyph's first part follows the 10-byte header, with flags at +10 and its
             // glyph number at +12. Clearing flag 2 makes the part's two arguments point numbers
             // instead of x and y offsets.
             const size_t flags = OutlineOf(f, compound).at + 10;
             Set(f, flags, 2, Get(f, flags, 2) & ~2u);
         },
         "glyph " + std::to_string(compound) + " places a part by its points"},
        {"a glyph ending past its table", simple,
         [&](Font& f) {
             // Shortens the glyf table to end 4 bytes into this outline, so the glyph starts
             // inside the table and finishes outside it.
             Set(f, Record(f, "glyf") + 12, 4,
                 static_cast<uint32_t>(OutlineOf(f, simple).at - TableAt(f, "glyf") + 4));
         },
         "glyph " + std::to_string(simple) + " lies outside its glyf table"},
        {"a box inside out", simple,
         [&](Font& f) { Set(f, OutlineOf(f, simple).at + 2, 2, 0x7FFF); },
         "glyph " + std::to_string(simple) + "'s box is inside out"},
        {"a glyph past the font's count", Glyphs(dejaVu), [](Font&) {},
         "its character map names glyph " + std::to_string(Glyphs(dejaVu)) + ", past its " +
             std::to_string(Glyphs(dejaVu)) + " glyphs"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps the damage from adding up.
        Font font = dejaVu;
        c.breakIt(font);
        const std::optional<std::string> fault = CheckGlyph(font, c.glyph);
        // Must stop the test when there is no fault, since the next line dereferences it.
        ASSERT_TRUE(fault.has_value()) << c.name;
        EXPECT_THAT(*fault, ::testing::HasSubstr(c.fault)) << c.name;
    }
}

// Through the real bake: a broken regular face is refused naming its file and its fault.
TEST(FontBakeTest, ABrokenFontIsRefusedNamingTheFileAndWhatIsWrong) {
    const Font dejaVu = DejaVu("DejaVuSans.ttf");
    struct Case {
        const char* name;
        std::function<void(Font&)> breakIt;
        std::string fault;
    };
    // Renaming the glyf record's tag to "glyx" hides the table without moving a byte of its data.
    // A count of 3 leaves only glyphs 0 to 2, fewer than the character map refers to.
    const std::vector<Case> cases = {
        {"empty", [](Font& f) { f.clear(); }, "not a TrueType font"},
        {"an OpenType font of PostScript outlines", [](Font& f) { Set(f, 0, 4, 0x4F54544F); },
         "not a TrueType font"},
        {"cut short", [](Font& f) { f.resize(4096); }, "a table runs past the end of the file"},
        {"no TrueType outlines", [](Font& f) { Set(f, Record(f, "glyf"), 4, 0x676C7978); },
         "it has no glyf table"},
        {"character maps placed past their table",
         [](Font& f) {
             // The map count is at +2 and each 8-byte record ends in its offset, at +8, +16 and so
             // on. Every map is moved, so no usable one remains to be chosen instead.
             const size_t cmap = TableAt(f, "cmap");
             for (size_t i = 0; i < Get(f, cmap + 2, 2); ++i)
                 Set(f, cmap + 8 + 8 * i, 4, 0xFFFF00);
         },
         "its character map runs past its cmap table"},
        {"fewer glyphs than its characters use",
         [](Font& f) { Set(f, TableAt(f, "maxp") + 4, 2, 3); }, "past its 3 glyphs"},
        {"metrics with no advance", [](Font& f) { Set(f, TableAt(f, "hhea") + 34, 2, 0); },
         "its horizontal metrics give no advance"},
    };
    for (const Case& c : cases) {
        Font font = dejaVu;
        c.breakIt(font);
        const std::optional<std::string> refusal = BakeRefusal("broken.ttf", font);
        ASSERT_TRUE(refusal.has_value()) << c.name << ": the font was baked";
        EXPECT_THAT(*refusal, ::testing::StartsWith("font broken.ttf: ")) << c.name;
        EXPECT_THAT(*refusal, ::testing::HasSubstr(c.fault)) << c.name;
    }
}

// Fonts that once crashed or hung the bake (found by fuzzing it when the game still baked
// at start) are refused, under the sanitizers too.
TEST(FontBakeTest, FontsThatOnceBrokeTheBakeAreRefused) {
    int fonts = 0;
    for (const auto& entry : std::filesystem::directory_iterator(AERODASH_BROKEN_FONT_DIR)) {
        const std::string name = entry.path().filename().string();
        const std::optional<std::string> refusal = BakeRefusal(name, Read(entry.path()));
        ASSERT_TRUE(refusal.has_value()) << name << " was baked";
        EXPECT_THAT(*refusal, ::testing::StartsWith("font " + name + ": ")) << name;
        ++fonts;
    }
    // Without a minimum, an empty folder would let the test pass having checked nothing.
    EXPECT_GE(fonts, 3);
}

TEST(FontBakeTest, TheGamesFontsBakeIntoAnImageHoldingEveryGlyph) {
    const assetgen::BakedFont baked =
        assetgen::bake_font({"DejaVuSans.ttf", DejaVu("DejaVuSans.ttf")},
                            {"DejaVuSans-Bold.ttf", DejaVu("DejaVuSans-Bold.ttf")});
    EXPECT_EQ(baked.width, 2048);
    EXPECT_GT(baked.height, 100);
    EXPECT_LE(baked.height, 2048);
    // One byte of coverage per pixel, with no padding between rows.
    EXPECT_EQ(baked.pixels.size(),
              static_cast<size_t>(baked.width) * static_cast<size_t>(baked.height));
    // Solid coverage inside the stems of the large sizes.
    EXPECT_GT(std::count(baked.pixels.begin(), baked.pixels.end(), uint8_t{255}), 1000);
    EXPECT_EQ(std::string(baked.glyphs.begin(), baked.glyphs.begin() + 8), "AEROGLYF");
}

}  // namespace
