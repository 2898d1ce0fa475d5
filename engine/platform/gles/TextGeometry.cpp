#include "engine/platform/gles/TextGeometry.h"

#include <algorithm>
#include <array>
#include <string_view>

#include <glm/geometric.hpp>

#include "engine/platform/gles/FontGlyphs.h"
#include "engine/ui/Contrast.h"
#include "engine/ui/RectFrame.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The outline's width: a share of the type's height on screen, never under two and a half pixels so
// it holds at phone sizes, never over four so big type keeps its shape.
constexpr float kOutlineShare = 0.08f;
constexpr float kOutlineMinPixels = 2.5f;
constexpr float kOutlineMaxPixels = 4.0f;

// Black or white, whichever contrasts more with the fill; with the fill's opacity.
glm::vec4 OutlineFor(const glm::vec4& fill) {
    return MoreContrasting(glm::vec3(fill), glm::vec4(0.0f, 0.0f, 0.0f, fill.a),
                           glm::vec4(1.0f, 1.0f, 1.0f, fill.a));
}

// The eight directions the outline's copies are shifted by.
constexpr std::array<glm::vec2, 8> kAround{{{1, 0},
                                            {-1, 0},
                                            {0, 1},
                                            {0, -1},
                                            {0.7071f, 0.7071f},
                                            {-0.7071f, 0.7071f},
                                            {0.7071f, -0.7071f},
                                            {-0.7071f, -0.7071f}}};

// The next codepoint of UTF-8 text; a malformed sequence reads as one replacement.
char32_t NextCodepoint(std::string_view text, size_t& i) {
    auto byte = [&](size_t at) { return static_cast<unsigned char>(text[at]); };
    unsigned char lead = byte(i++);
    if (lead < 0x80) return lead;
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) > text.size()) return kReplacement;
    char32_t codepoint = lead & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        unsigned char next = byte(i);
        if ((next & 0xC0) != 0x80) return kReplacement;
        codepoint = (codepoint << 6) | (next & 0x3F);
        ++i;
    }
    return codepoint;
}

template <class F>
void ForEachCodepoint(std::string_view line, F&& f) {
    for (size_t i = 0; i < line.size();)
        f(NextCodepoint(line, i));
}

// Calls f with each line as drawn: the text's own lines, each broken at spaces where it
// would run wider than the rect (a word wider than the rect keeps a line of its own).
template <class Measure, class F>
void ForEachWrappedLine(const Text& text, float maxWidth, Measure&& measure, F&& f) {
    text.ForEachLine([&](std::string_view line) {
        while (true) {
            if (measure(line) <= maxWidth) {
                f(line);
                return;
            }
            size_t cut = std::string_view::npos;
            for (size_t space = line.find(' '); space != std::string_view::npos;
                 space = line.find(' ', space + 1)) {
                if (measure(line.substr(0, space)) > maxWidth) break;
                cut = space;
            }
            if (cut == std::string_view::npos) cut = line.find(' ');
            if (cut == std::string_view::npos) {
                f(line);
                return;
            }
            f(line.substr(0, cut));
            line.remove_prefix(cut + 1);
        }
    });
}

}  // namespace

namespace {

// A text's type as laid out in its frame.
struct TypeSizing {
    FontFace face;
    float size;      // in frame units
    float onScreen;  // in screen pixels
    int bucket;
    float perBucketPixel;
    float lineHeight;
};

TypeSizing SizingOf(const Text& text, const RectFrame& frame, const FontGlyphs& font) {
    TypeSizing t;
    t.face = text.Bold() ? FontFace::Bold : FontFace::Regular;
    t.size = text.FontSize();
    // How tall the type is on screen decides the bucket: the canvas scale times the
    // rect's own vertical scale.
    t.onScreen = t.size * frame.pixelsPerUnit * glm::length(glm::vec2(frame.toCanvas[1]));
    t.bucket = font.BucketFor(t.onScreen);
    t.perBucketPixel = t.size / font.BucketSize(t.bucket);
    t.lineHeight = t.size * font.LineHeight(t.face);
    return t;
}

float LineWidth(std::string_view line, const TypeSizing& t, const FontGlyphs& font) {
    float width = 0.0f;
    ForEachCodepoint(line, [&](char32_t c) {
        width += font.GlyphOf(t.face, t.bucket, c).advance * t.perBucketPixel;
    });
    return width;
}

}  // namespace

Bounds TextBlock(const Text& text, const RectFrame& frame, const FontGlyphs& font) {
    const TypeSizing t = SizingOf(text, frame, font);
    const auto measure = [&](std::string_view line) { return LineWidth(line, t, font); };
    float widest = 0.0f;
    int lines = 0;
    ForEachWrappedLine(text, frame.max.x - frame.min.x, measure, [&](std::string_view line) {
        widest = std::max(widest, measure(line));
        ++lines;
    });
    const glm::vec2 size(widest, static_cast<float>(lines - 1) * t.lineHeight + t.size);
    const int alignment = static_cast<int>(text.Alignment());
    const int row = alignment / 3;     // upper, middle, lower
    const int column = alignment % 3;  // left, centre, right
    float top = frame.max.y;
    if (row == 1) top = (frame.min.y + frame.max.y + size.y) * 0.5f;
    if (row == 2) top = frame.min.y + size.y;
    float left = frame.min.x;
    if (column == 1) left = (frame.min.x + frame.max.x - size.x) * 0.5f;
    if (column == 2) left = frame.max.x - size.x;
    return {{left, top - size.y}, {left + size.x, top}};
}

void AppendText(std::vector<UiVertex>& out, const Text& text, const RectFrame& frame,
                const FontGlyphs& font) {
    const TypeSizing t = SizingOf(text, frame, font);
    const FontFace face = t.face;
    const float size = t.size;
    const float onScreen = t.onScreen;
    const int bucket = t.bucket;
    const float perBucketPixel = t.perBucketPixel;
    const float lineHeight = t.lineHeight;
    const auto colour = ColourBytes(text.Colour());

    const auto measure = [&](std::string_view line) { return LineWidth(line, t, font); };
    const float maxWidth = frame.max.x - frame.min.x;
    const float top = TextBlock(text, frame, font).max.y;
    const int column = static_cast<int>(text.Alignment()) % 3;  // left, centre, right

    // Lays the whole text out once, shifted and in one colour.
    const auto emit = [&](glm::vec2 shift, std::array<uint8_t, 4> bytes) {
        float baseline = top - size * font.Ascent(face) + shift.y;
        ForEachWrappedLine(text, maxWidth, measure, [&](std::string_view line) {
            const float width = measure(line);
            float pen = frame.min.x + shift.x;
            if (column == 1) pen += (frame.max.x - frame.min.x - width) * 0.5f;
            if (column == 2) pen += frame.max.x - frame.min.x - width;
            ForEachCodepoint(line, [&](char32_t c) {
                const Glyph& glyph = font.GlyphOf(face, bucket, c);
                if (glyph.max.x > glyph.min.x && glyph.max.y > glyph.min.y) {
                    glm::vec2 origin(pen, baseline);
                    AppendQuad(out, frame, origin + glyph.min * perBucketPixel,
                               origin + glyph.max * perBucketPixel, glyph.uvTopLeft,
                               glyph.uvBottomRight, bytes);
                }
                pen += glyph.advance * perBucketPixel;
            });
            baseline -= lineHeight;
        });
    };
    // The whole rim first, so no letter's rim covers its neighbour's fill.
    if (text.Outlined() && onScreen > 0.0f) {
        const float pixels =
            std::clamp(onScreen * kOutlineShare, kOutlineMinPixels, kOutlineMaxPixels);
        const float reach = pixels * size / onScreen;
        const auto rim = ColourBytes(OutlineFor(text.Colour()));
        for (glm::vec2 direction : kAround)
            emit(direction * reach, rim);
    }
    emit(glm::vec2(0.0f), colour);
}

}  // namespace engine
