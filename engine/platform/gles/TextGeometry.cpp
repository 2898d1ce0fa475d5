#include "engine/platform/gles/TextGeometry.h"

#include <string_view>

#include <glm/geometric.hpp>

#include "engine/platform/gles/FontAtlas.h"
#include "engine/ui/RectFrame.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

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

void AppendText(std::vector<UiVertex>& out, const Text& text, const RectFrame& frame,
                const FontAtlas& atlas) {
    const FontFace face = text.Bold() ? FontFace::Bold : FontFace::Regular;
    const float size = text.FontSize();
    // How tall the type is on screen decides the bucket: the canvas scale times the
    // rect's own vertical scale.
    const float onScreen = size * frame.pixelsPerUnit * glm::length(glm::vec2(frame.toCanvas[1]));
    const int bucket = FontAtlas::BucketFor(onScreen);
    const float perBucketPixel = size / FontAtlas::kBucketSizes[static_cast<size_t>(bucket)];
    const float lineHeight = size * atlas.LineHeight(face);
    const auto colour = ColourBytes(text.Colour());

    const auto measure = [&](std::string_view line) {
        float width = 0.0f;
        ForEachCodepoint(line, [&](char32_t c) {
            width += atlas.GlyphOf(face, bucket, c).advance * perBucketPixel;
        });
        return width;
    };
    const float maxWidth = frame.max.x - frame.min.x;
    int lines = 0;
    ForEachWrappedLine(text, maxWidth, measure, [&](std::string_view) { ++lines; });
    const float blockHeight = static_cast<float>(lines - 1) * lineHeight + size;
    const int alignment = static_cast<int>(text.Alignment());
    const int row = alignment / 3;     // upper, middle, lower
    const int column = alignment % 3;  // left, centre, right
    float top = frame.max.y;
    if (row == 1) top = (frame.min.y + frame.max.y + blockHeight) * 0.5f;
    if (row == 2) top = frame.min.y + blockHeight;

    float baseline = top - size * atlas.Ascent(face);
    ForEachWrappedLine(text, maxWidth, measure, [&](std::string_view line) {
        const float width = measure(line);
        float pen = frame.min.x;
        if (column == 1) pen = (frame.min.x + frame.max.x - width) * 0.5f;
        if (column == 2) pen = frame.max.x - width;
        ForEachCodepoint(line, [&](char32_t c) {
            const Glyph& glyph = atlas.GlyphOf(face, bucket, c);
            if (glyph.max.x > glyph.min.x && glyph.max.y > glyph.min.y) {
                glm::vec2 origin(pen, baseline);
                AppendQuad(out, frame, origin + glyph.min * perBucketPixel,
                           origin + glyph.max * perBucketPixel, glyph.uvTopLeft,
                           glyph.uvBottomRight, colour);
            }
            pen += glyph.advance * perBucketPixel;
        });
        baseline -= lineHeight;
    });
}

}  // namespace engine
