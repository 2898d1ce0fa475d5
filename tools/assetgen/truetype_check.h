#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace assetgen {

// stb_truetype trusts every offset inside a font, knows no file length and stops the
// program on parts it does not implement. This check bounds what it reads while the atlas
// bakes a face: first the table directory and the tables read at fixed places, then the
// character map stb_truetype chose, then each glyph drawn (its metrics, its outline, the
// glyphs it is made of). Each step names what is wrong with the font, or gives nothing when
// stb_truetype may read that part.
class TrueTypeCheck {
public:
    explicit TrueTypeCheck(std::span<const unsigned char> font) : m_font(font) {}

    // Before stbtt_InitFont.
    std::optional<std::string> Tables();
    // The encoding table stbtt_InitFont chose, at this offset in the file.
    std::optional<std::string> CharacterMap(uint32_t at) const;
    // A glyph the character map gave for a character the atlas bakes.
    std::optional<std::string> Glyph(int glyph);

private:
    struct Table {
        uint64_t offset = 0;
        uint64_t length = 0;
    };
    // What stb_truetype makes of a glyph: the vertices it allocates, the largest
    // coordinate among them (font units), how many glyphs it reads to make it and how deep
    // their parts nest.
    struct Shape {
        uint64_t vertices = 0;
        double extent = 0.0;
        uint64_t reads = 1;
        int nesting = 0;
    };
    struct Seen {
        bool started = false;
        bool done = false;
        Shape shape;
    };

    uint32_t Big(uint64_t at, int bytes) const;
    int Signed16(uint64_t at) const { return static_cast<int16_t>(Big(at, 2)); }
    std::optional<std::string> Outline(int glyph, int depth, Shape& shape);
    std::optional<std::string> Simple(int glyph, uint64_t at, uint64_t length, int contours,
                                      Shape& shape) const;
    std::optional<std::string> Compound(int glyph, uint64_t at, uint64_t length, int depth,
                                        Shape& shape);

    std::span<const unsigned char> m_font;
    Table m_cmap, m_head, m_hhea, m_hmtx, m_maxp, m_loca, m_glyf;
    int m_glyphs = 0;
    int m_locationFormat = 0;
    int m_lineHeight = 0;
    std::vector<Seen> m_seen;
};

}  // namespace assetgen
