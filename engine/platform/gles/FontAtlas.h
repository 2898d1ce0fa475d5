#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

class Assets;
class AssetSource;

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

// Both faces of the interface's font rasterised once, at start, at a fixed set of pixel
// sizes (the buckets), into one single-channel atlas image. A text is drawn from the
// smallest bucket at least as large as it appears on screen, scaled to its size, so type
// stays crisp at any screen size. Covers Latin-1 and the common typographic punctuation;
// anything else draws as '?'.
class FontAtlas {
public:
    // Pixel heights (ascent to descent) of the buckets: the interface's 36, 48 and 96
    // reference-pixel type on screens from half to full reference size.
    static constexpr std::array<float, 6> kBucketSizes{18.0f, 24.0f, 36.0f, 48.0f, 72.0f, 96.0f};

    // The two faces are TrueType files of the source. Throws std::runtime_error naming the
    // file when a font cannot be read or baked.
    FontAtlas(const AssetSource& source, std::string_view regular, std::string_view bold);
    // The interface's own font, as drawn and as measured.
    static FontAtlas Interface(const Assets& assets);

    // The bucket for type of this many screen pixels.
    static int BucketFor(float pixelSize);
    const Glyph& GlyphOf(FontFace face, int bucket, char32_t codepoint) const;
    // Per pixel of type size: from the top of the type to the baseline, and from one
    // baseline to the next.
    float Ascent(FontFace face) const { return m_faces[Index(face)].ascent; }
    float LineHeight(FontFace face) const { return m_faces[Index(face)].lineHeight; }

    glm::ivec2 Size() const { return m_size; }
    const std::vector<uint8_t>& Pixels() const { return m_pixels; }
    // The image moved out, for its upload: no copy stays behind (Pixels() is empty after).
    std::vector<uint8_t> TakePixels() { return std::move(m_pixels); }

private:
    struct Face {
        float ascent = 0.0f;
        float lineHeight = 0.0f;
        std::vector<Glyph> glyphs;  // bucket by bucket, each the covered codepoints in order
    };
    static size_t Index(FontFace face) { return face == FontFace::Bold ? 1 : 0; }

    std::array<Face, 2> m_faces;
    glm::ivec2 m_size{0};
    std::vector<uint8_t> m_pixels;
};

}  // namespace engine
