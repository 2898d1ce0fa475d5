#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

class Assets;

enum class FontFace { Regular, Bold };

// One glyph at one size: its quad relative to the pen on the baseline and its advance,
// in pixels of its size bucket with y up, and where it lies in the atlas (uv, v down).
struct Glyph {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 uvTopLeft{0.0f};
    glm::vec2 uvBottomRight{0.0f};
    float advance = 0.0f;
};

// The glyphs of the interface's font as the asset generator baked them: both faces at a
// few pixel sizes (the buckets), placed in one single-channel atlas image. A text is drawn
// from the smallest bucket at least as large as it appears on screen, scaled to its size,
// so type stays crisp at any screen size. Characters outside the baked ranges draw as '?'.
//
// The glyph file, little-endian, floats IEEE 754 single precision, nothing after its end:
//   8 bytes  "AEROGLYF"
//   u32      format version, 1
//   u32 u32  width and height of the atlas image, 1..8192 each
//   u32      B, the bucket count, 1..16; then B f32 pixel sizes, rising, each in (0, 1024]
//   u32      R, the range count, 1..64; then R pairs of u32 (first codepoint, count):
//            rising, apart, below U+110000, N = the counts' sum at most 4096, '?' among them
//   per face, regular then bold:
//     f32 f32  ascent and line height, per pixel of type size (line height in (0, 16],
//              ascent in [-16, 16])
//     B x N glyphs, bucket by bucket, each in the ranges' order:
//       u16 x4   its box in the image, in pixels: left, top, right, bottom (left <= right
//                <= width, top <= bottom <= height)
//       f32 x5   its quad (min x, min y, max x, max y; min <= max) and its advance, each
//                within 8 bucket sizes of the pen
class FontGlyphs {
public:
    // Throws AssetError naming the file (where) and what is wrong with it.
    FontGlyphs(std::span<const uint8_t> bytes, const std::string& where);
    // The interface's own font ("fonts/interface": its .glyphs file).
    static FontGlyphs Interface(const Assets& assets);

    // The bucket for type of this many screen pixels, and the pixel size it was baked at.
    int BucketFor(float pixelSize) const;
    float BucketSize(int bucket) const { return m_bucketSizes[static_cast<size_t>(bucket)]; }
    const Glyph& GlyphOf(FontFace face, int bucket, char32_t codepoint) const;
    // Per pixel of type size: from the top of the type to the baseline, and from one
    // baseline to the next.
    float Ascent(FontFace face) const { return m_faces[Index(face)].ascent; }
    float LineHeight(FontFace face) const { return m_faces[Index(face)].lineHeight; }
    // The atlas image the glyphs lie in.
    glm::ivec2 ImageSize() const { return m_imageSize; }

private:
    struct Range {
        char32_t first;
        uint32_t count;
    };
    struct Face {
        float ascent = 0.0f;
        float lineHeight = 0.0f;
        std::vector<Glyph> glyphs;  // bucket by bucket, each the ranges' codepoints in order
    };
    static size_t Index(FontFace face) { return face == FontFace::Bold ? 1 : 0; }
    // Where the codepoint is among a bucket's glyphs, or -1 when no range has it.
    int64_t IndexOf(char32_t codepoint) const;

    glm::ivec2 m_imageSize{0};
    std::vector<float> m_bucketSizes;
    std::vector<Range> m_ranges;
    size_t m_glyphsPerBucket = 0;
    size_t m_missing = 0;  // where '?' is
    std::array<Face, 2> m_faces;
};

}  // namespace engine
