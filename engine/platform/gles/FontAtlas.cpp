#include "engine/platform/gles/FontAtlas.h"

// stb_truetype (with the rectangle packer it bakes with) compiled here and private to this
// file, so the sanitizer and fuzz builds see inside the font reader.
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
#include <stdexcept>
#include <string>

#include "engine/assets/AssetError.h"
#include "engine/assets/AssetSource.h"
#include "engine/assets/Assets.h"
#include "engine/platform/gles/TrueTypeCheck.h"

namespace engine {

namespace {

struct CodepointRange {
    char32_t first;
    int count;
};
// Printable ASCII, Latin-1, and U+2013..U+2026 (dashes, quotes, bullet, ellipsis).
constexpr std::array<CodepointRange, 3> kRanges{{{32, 95}, {160, 96}, {0x2013, 20}}};
constexpr int kGlyphsPerBucket = 95 + 96 + 20;
constexpr char32_t kMissing = '?';

// Wide enough for every bucket of both faces in about 1,200 rows (the game's faces); the
// packing has room for 2048, as packing into room it never uses costs memory all the same,
// and the height is cut to what it used.
constexpr int kAtlasWidth = 2048;
constexpr int kMaxAtlasHeight = 2048;

int GlyphIndex(char32_t codepoint) {
    int base = 0;
    for (const CodepointRange& range : kRanges) {
        if (codepoint >= range.first && codepoint < range.first + range.count) {
            return base + static_cast<int>(codepoint - range.first);
        }
        base += range.count;
    }
    return -1;
}

std::vector<unsigned char> ReadFont(const AssetSource& source, std::string_view file) {
    try {
        return source.Read(file);
    } catch (const AssetError&) {
        throw std::runtime_error("font " + source.Where(file) + ": cannot be read");
    }
}

}  // namespace

int FontAtlas::BucketFor(float pixelSize) {
    auto it = std::lower_bound(kBucketSizes.begin(), kBucketSizes.end(), pixelSize);
    if (it == kBucketSizes.end()) --it;
    return static_cast<int>(it - kBucketSizes.begin());
}

FontAtlas::FontAtlas(const AssetSource& source, std::string_view regular, std::string_view bold) {
    std::vector<uint8_t> pixels(static_cast<size_t>(kAtlasWidth) * kMaxAtlasHeight);
    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, pixels.data(), kAtlasWidth, kMaxAtlasHeight, 0, 1, nullptr)) {
        throw std::runtime_error("the font atlas cannot be set up");
    }
    int usedHeight = 0;
    const std::array<std::string_view, 2> files{regular, bold};
    for (size_t f = 0; f < files.size(); ++f) {
        const std::string file = source.Where(files[f]);
        std::vector<unsigned char> data = ReadFont(source, files[f]);
        const auto refuse = [&](const std::string& fault) {
            stbtt_PackEnd(&pack);
            throw std::runtime_error("font " + file + ": " + fault);
        };
        // Every part stb_truetype reads is checked before it reads it.
        TrueTypeCheck check(data);
        if (auto fault = check.Tables()) refuse(*fault);
        stbtt_fontinfo info;
        if (!stbtt_InitFont(&info, data.data(), 0)) refuse("not a TrueType font");
        if (auto fault = check.CharacterMap(static_cast<uint32_t>(info.index_map))) {
            refuse(*fault);
        }
        for (const CodepointRange& range : kRanges) {
            for (int i = 0; i < range.count; ++i) {
                const int codepoint = static_cast<int>(range.first) + i;
                if (auto fault = check.Glyph(stbtt_FindGlyphIndex(&info, codepoint))) {
                    refuse(*fault);
                }
            }
        }
        int ascent = 0, descent = 0, lineGap = 0;
        stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
        if (ascent <= descent) refuse("its ascent is not above its descent");
        Face& face = m_faces[f];
        float height = static_cast<float>(ascent - descent);
        face.ascent = static_cast<float>(ascent) / height;
        face.lineHeight = static_cast<float>(ascent - descent + lineGap) / height;

        std::vector<stbtt_packedchar> packed(kBucketSizes.size() * kGlyphsPerBucket);
        std::vector<stbtt_pack_range> ranges;
        for (size_t b = 0; b < kBucketSizes.size(); ++b) {
            int base = static_cast<int>(b) * kGlyphsPerBucket;
            for (const CodepointRange& range : kRanges) {
                stbtt_pack_range r{};
                r.font_size = kBucketSizes[b];
                r.first_unicode_codepoint_in_range = static_cast<int>(range.first);
                r.num_chars = range.count;
                r.chardata_for_range = packed.data() + base;
                ranges.push_back(r);
                base += range.count;
            }
        }
        if (!stbtt_PackFontRanges(&pack, data.data(), 0, ranges.data(),
                                  static_cast<int>(ranges.size()))) {
            stbtt_PackEnd(&pack);
            throw std::runtime_error("font " + file + ": its glyphs do not fit the atlas");
        }
        face.glyphs.resize(packed.size());
        for (size_t i = 0; i < packed.size(); ++i) {
            const stbtt_packedchar& p = packed[i];
            face.glyphs[i] = {{p.xoff, -p.yoff2},
                              {p.xoff2, -p.yoff},
                              {static_cast<float>(p.x0), static_cast<float>(p.y0)},
                              {static_cast<float>(p.x1), static_cast<float>(p.y1)},
                              p.xadvance};
            usedHeight = std::max(usedHeight, static_cast<int>(p.y1) + 1);
        }
    }
    stbtt_PackEnd(&pack);

    m_size = {kAtlasWidth, usedHeight};
    pixels.resize(static_cast<size_t>(kAtlasWidth) * usedHeight);
    pixels.shrink_to_fit();
    m_pixels = std::move(pixels);
    glm::vec2 size(m_size);
    for (Face& face : m_faces) {
        for (Glyph& glyph : face.glyphs) {
            glyph.uvTopLeft /= size;
            glyph.uvBottomRight /= size;
        }
    }
}

const Glyph& FontAtlas::GlyphOf(FontFace face, int bucket, char32_t codepoint) const {
    int index = GlyphIndex(codepoint);
    if (index < 0) index = GlyphIndex(kMissing);
    return m_faces[Index(face)]
        .glyphs[static_cast<size_t>(bucket) * kGlyphsPerBucket + static_cast<size_t>(index)];
}

FontAtlas FontAtlas::Interface(const Assets& assets) {
    return FontAtlas(assets.Source(), assets.FontFile("fonts/DejaVuSans"),
                     assets.FontFile("fonts/DejaVuSans-Bold"));
}

}  // namespace engine
