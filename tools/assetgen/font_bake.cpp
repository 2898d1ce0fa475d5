/*
 * Bakes two font faces at six sizes into one greyscale atlas and writes a binary table that
 * locates every glyph. pack_face() checks a font, then packs its glyphs; bake_font() runs it for
 * both faces in one packing context, so their glyphs share the atlas without overlapping. The
 * atlas is then cut to the height used and the table is written. The table has no field names or
 * offsets, so its reader depends on the exact order of the writes.
 */
#include "font_bake.h"

// stb_truetype (with the rectangle packer it bakes with) compiled here and private to this
// file, so the sanitizer build sees inside the font reader.
#define STBRP_STATIC
#define STB_RECT_PACK_IMPLEMENTATION
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <array>
#include <bit>
#include <stdexcept>
#include <string_view>

#include "truetype_check.h"

namespace assetgen {

namespace {

// Pixel heights (ascent to descent) of the buckets: the interface's 36, 48 and 96
// reference-pixel type on screens from half to full reference size.
constexpr std::array<float, 6> kBucketSizes{18.0f, 24.0f, 36.0f, 48.0f, 72.0f, 96.0f};

struct CodepointRange {
    std::uint32_t first;
    std::uint32_t count;
};
// Printable ASCII, Latin-1, and U+2013..U+2026 (dashes, quotes, bullet, ellipsis).
constexpr std::array<CodepointRange, 3> kRanges{{{32, 95}, {160, 96}, {0x2013, 20}}};
// The sum of the counts in kRanges, to be changed along with them. Slots follow the ranges in
// order: code point 65 is slot 33, and U+2014 is slot 95 + 96 + 1 = 192.
constexpr int kGlyphsPerBucket = 95 + 96 + 20;

// Wide enough for every bucket of both faces in about 1,200 rows (the game's faces); the
// packing has room for 2048 and the height is cut to what it used.
constexpr int kAtlasWidth = 2048;
constexpr int kMaxAtlasHeight = 2048;

// Lowest byte first whatever the host's byte order: 1 becomes 1, 0, 0, 0.
void put_u32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}
// Keeps the low 16 bits, which is ample for atlas coordinates up to 2048.
void put_u16(std::vector<std::uint8_t>& out, int value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}
void put_f32(std::vector<std::uint8_t>& out, float value) {
    put_u32(out, std::bit_cast<std::uint32_t>(value));
}

// Both metrics are fractions of the ascent-to-descent height, so one pair serves all sizes once
// multiplied by the bucket's. The packed glyphs run bucket by bucket, kGlyphsPerBucket to each.
struct Face {
    float ascent = 0.0f;
    float line_height = 0.0f;
    std::vector<stbtt_packedchar> packed;
};

Face pack_face(stbtt_pack_context& pack, const FontFile& font) {
    const auto refuse = [&](const std::string& fault) {
        throw std::runtime_error("font " + font.name + ": " + fault);
    };
    // Every part stb_truetype reads is checked before it reads it.
    TrueTypeCheck check(font.bytes);
    if (auto fault = check.Tables()) refuse(*fault);
    stbtt_fontinfo info;
    if (!stbtt_InitFont(&info, font.bytes.data(), 0)) refuse("not a TrueType font");
    // Has to wait for stbtt_InitFont, which chooses the character map and sets index_map, but must
    // precede the glyph lookups that read that map.
    if (auto fault = check.CharacterMap(static_cast<std::uint32_t>(info.index_map))) {
        refuse(*fault);
    }
    for (const CodepointRange& range : kRanges) {
        for (std::uint32_t i = 0; i < range.count; ++i) {
            const int codepoint = static_cast<int>(range.first + i);
            // A character the font lacks gives glyph 0, the missing-glyph shape, which is
            // therefore checked as well.
            if (auto fault = check.Glyph(stbtt_FindGlyphIndex(&info, codepoint))) refuse(*fault);
        }
    }
    int ascent = 0, descent = 0, line_gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &line_gap);
    // The descent is normally negative. This also guards the divisions below against a zero
    // height: ascent 1900 and descent -500 make a height of 2400 and an ascent of 0.79.
    if (ascent <= descent) refuse("its ascent is not above its descent");
    Face face;
    const float height = static_cast<float>(ascent - descent);
    face.ascent = static_cast<float>(ascent) / height;
    face.line_height = static_cast<float>(ascent - descent + line_gap) / height;

    // Sized in full before the ranges take pointers into it; growing it later would leave them
    // dangling.
    face.packed.resize(kBucketSizes.size() * kGlyphsPerBucket);
    std::vector<stbtt_pack_range> ranges;
    for (size_t b = 0; b < kBucketSizes.size(); ++b) {
        size_t base = b * kGlyphsPerBucket;
        for (const CodepointRange& range : kRanges) {
            stbtt_pack_range r{};
            // A positive size means pixels from ascent to descent, the same height the face's
            // metrics are divided by.
            r.font_size = kBucketSizes[b];
            r.first_unicode_codepoint_in_range = static_cast<int>(range.first);
            r.num_chars = static_cast<int>(range.count);
            r.chardata_for_range = face.packed.data() + base;
            ranges.push_back(r);
            base += range.count;
        }
    }
    if (!stbtt_PackFontRanges(&pack, font.bytes.data(), 0, ranges.data(),
                              static_cast<int>(ranges.size()))) {
        refuse("its glyphs do not fit the atlas");
    }
    return face;
}

}  // namespace

BakedFont bake_font(const FontFile& regular, const FontFile& bold) {
    BakedFont baked;
    // Full height for now, since the height needed is known only after packing.
    baked.pixels.resize(static_cast<size_t>(kAtlasWidth) * kMaxAtlasHeight);
    stbtt_pack_context pack;
    // A stride of 0 means rows without gaps, and the 1 is the padding in pixels that keeps
    // neighbouring glyphs from bleeding into each other when the atlas is filtered.
    if (!stbtt_PackBegin(&pack, baked.pixels.data(), kAtlasWidth, kMaxAtlasHeight, 0, 1, nullptr)) {
        throw std::runtime_error("the font atlas cannot be set up");
    }
    std::array<Face, 2> faces;
    try {
        // Braced lists are evaluated left to right, so the regular face is packed first and comes
        // first in the table.
        faces = {pack_face(pack, regular), pack_face(pack, bold)};
    } catch (...) {
        // The context owns memory that only stbtt_PackEnd frees, so a refused font has to pass
        // through here too.
        stbtt_PackEnd(&pack);
        throw;
    }
    stbtt_PackEnd(&pack);

    int used_height = 1;
    for (const Face& face : faces) {
        for (const stbtt_packedchar& p : face.packed)
            used_height = std::max(used_height, static_cast<int>(p.y1) + 1);
    }
    baked.width = kAtlasWidth;
    baked.height = used_height;
    // The width is unchanged, so shortening the array drops whole rows from the bottom and moves
    // no pixel.
    baked.pixels.resize(static_cast<size_t>(kAtlasWidth) * used_height);

    std::vector<std::uint8_t>& out = baked.glyphs;
    // The string_view leaves out the terminating zero, so exactly eight bytes are written.
    for (char c : std::string_view("AEROGLYF"))
        out.push_back(static_cast<std::uint8_t>(c));
    put_u32(out, 1);
    put_u32(out, static_cast<std::uint32_t>(baked.width));
    put_u32(out, static_cast<std::uint32_t>(baked.height));
    // Each list is preceded by its count, from which a reader can work out how many glyph records
    // follow.
    put_u32(out, kBucketSizes.size());
    for (float size : kBucketSizes)
        put_f32(out, size);
    put_u32(out, kRanges.size());
    for (const CodepointRange& range : kRanges) {
        put_u32(out, range.first);
        put_u32(out, range.count);
    }
    for (const Face& face : faces) {
        put_f32(out, face.ascent);
        put_f32(out, face.line_height);
        // Every record is 28 bytes, four 16-bit atlas coordinates and five floats, so a glyph is
        // found by arithmetic: (bucket * 211 + slot) * 28 bytes past the face's two metrics.
        for (const stbtt_packedchar& p : face.packed) {
            for (int v : {p.x0, p.y0, p.x1, p.y1})
                put_u16(out, v);
            // y up from the baseline, where stb_truetype's offsets go down.
            for (float v : {p.xoff, -p.yoff2, p.xoff2, -p.yoff, p.xadvance})
                put_f32(out, v);
        }
    }
    return baked;
}

}  // namespace assetgen
