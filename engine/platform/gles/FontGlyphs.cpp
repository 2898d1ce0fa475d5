/*
 * Reads a baked glyph file into two faces of glyphs and looks glyphs up in them. The constructor
 * goes through the file once, front to back: magic and version, image size, bucket sizes,
 * codepoint ranges, then for each face its metrics and its glyphs, bucket after bucket. A value
 * out of bounds throws AssetError, so the lookups can count on rising bucket sizes, ordered ranges
 * and a glyph for '?'. The file's order is also the order in memory: a glyph lies at bucket *
 * m_glyphsPerBucket plus its index over the joined ranges.
 */
#include "engine/platform/gles/FontGlyphs.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include <fmt/format.h>

#include "engine/assets/AssetError.h"
#include "engine/assets/AssetSource.h"
#include "engine/assets/Assets.h"

namespace engine {

namespace {

constexpr std::string_view kMagic = "AEROGLYF";
constexpr uint32_t kVersion = 1;
constexpr uint32_t kMaxImageSide = 8192;
constexpr uint32_t kMaxBuckets = 16;
constexpr float kMaxBucketSize = 1024.0f;
constexpr uint32_t kMaxRanges = 64;
constexpr uint64_t kMaxGlyphsPerBucket = 4096;
constexpr char32_t kEndOfUnicode = 0x110000;
constexpr char32_t kMissing = '?';
// A face's two metrics, then each glyph's box (four u16) and quad and advance (five f32).
constexpr uint64_t kFaceBytes = 8;
constexpr uint64_t kGlyphBytes = 4 * 2 + 5 * 4;
// How far from the pen a glyph may reach, in sizes of its bucket: far beyond any real
// glyph, near enough that a line of them adds up without overflow.
constexpr float kMaxReach = 8.0f;
constexpr float kMaxFaceMetric = 16.0f;

// The file read front to back; every read names what it reads when the file ends first.
class Reader {
public:
    // Both the bytes and the name are borrowed, so they must outlive the reader.
    Reader(std::span<const uint8_t> bytes, const std::string& where)
        : m_bytes(bytes), m_where(where) {}

    [[noreturn]] void Fail(const std::string& what) const {
        throw AssetError(m_where + ": " + what);
    }
    // Take and Starts check the length before they move m_at, so it stays within the bytes and
    // this unsigned difference cannot wrap.
    uint64_t Left() const { return m_bytes.size() - m_at; }

    uint32_t U32(std::string_view what) { return static_cast<uint32_t>(Take(4, what)); }
    uint16_t U16(std::string_view what) { return static_cast<uint16_t>(Take(2, what)); }
    // The browser build's C++ library has no std::bit_cast.
    float F32(std::string_view what) {
        const uint32_t bits = U32(what);
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    // Moves past the text even when it differs, so a caller must give up on false. A file shorter
    // than the text is just no match, not one cut short.
    bool Starts(std::string_view text) {
        if (Left() < text.size()) return false;
        const bool same = std::equal(text.begin(), text.end(), m_bytes.begin() + m_at);
        m_at += text.size();
        return same;
    }

private:
    // Puts the bytes together lowest first, whatever the machine's own order: 01 02 becomes
    // 0x0201. Each byte is widened before its shift, so the high ones are not lost.
    uint64_t Take(int count, std::string_view what) {
        if (Left() < static_cast<uint64_t>(count)) {
            Fail(fmt::format("cut short: it ends at byte {} in {}", m_bytes.size(), what));
        }
        uint64_t value = 0;
        for (int i = 0; i < count; ++i)
            value |= static_cast<uint64_t>(m_bytes[m_at + static_cast<size_t>(i)]) << (8 * i);
        m_at += static_cast<size_t>(count);
        return value;
    }

    std::span<const uint8_t> m_bytes;
    const std::string& m_where;
    size_t m_at = 0;
};

// Both ends count as within, which is why the callers that need a value above zero test for 0 as
// well. NaN and the infinities are refused.
bool Within(float value, float low, float high) {
    return std::isfinite(value) && value >= low && value <= high;
}

}  // namespace

FontGlyphs::FontGlyphs(std::span<const uint8_t> bytes, const std::string& where) {
    Reader in(bytes, where);
    if (!in.Starts(kMagic)) in.Fail("not a glyph file (it does not start with \"AEROGLYF\")");
    if (const uint32_t version = in.U32("the format version"); version != kVersion) {
        in.Fail(fmt::format("format version {}, where this game reads {}", version, kVersion));
    }
    const uint32_t width = in.U32("the image width");
    const uint32_t height = in.U32("the image height");
    if (width < 1 || width > kMaxImageSide || height < 1 || height > kMaxImageSide) {
        in.Fail(fmt::format("an image of {}x{}, where each side must be 1..{}", width, height,
                            kMaxImageSide));
    }
    m_imageSize = {static_cast<int>(width), static_cast<int>(height)};

    const uint32_t buckets = in.U32("the bucket count");
    if (buckets < 1 || buckets > kMaxBuckets) {
        in.Fail(fmt::format("{} buckets, where it may have 1..{}", buckets, kMaxBuckets));
    }
    for (uint32_t b = 0; b < buckets; ++b) {
        const float size = in.F32("the bucket sizes");
        if (!Within(size, 0.0f, kMaxBucketSize) || size == 0.0f) {
            in.Fail(fmt::format("bucket {}'s size {} is not in (0, {}]", b, size, kMaxBucketSize));
        }
        // BucketFor's binary search needs the sizes in rising order; equal ones are refused too.
        if (!m_bucketSizes.empty() && size <= m_bucketSizes.back()) {
            in.Fail(fmt::format("bucket {}'s size {} is not above the one before ({})", b, size,
                                m_bucketSizes.back()));
        }
        m_bucketSizes.push_back(size);
    }

    const uint32_t ranges = in.U32("the range count");
    if (ranges < 1 || ranges > kMaxRanges) {
        in.Fail(fmt::format("{} codepoint ranges, where it may have 1..{}", ranges, kMaxRanges));
    }
    bool hasMissing = false;
    for (uint32_t r = 0; r < ranges; ++r) {
        const char32_t first = in.U32("the codepoint ranges");
        const uint32_t count = in.U32("the codepoint ranges");
        // Written as a subtraction because first + count could wrap round in 32 bits and look
        // small. The test of first comes before it, so the difference is above zero.
        if (count == 0 || first >= kEndOfUnicode || count > kEndOfUnicode - first) {
            in.Fail(
                fmt::format("codepoint range {} (U+{:04X}, {} long) is empty or goes past "
                            "U+10FFFF",
                            r, static_cast<uint32_t>(first), count));
        }
        // Ranges may touch but not overlap, so a codepoint has at most one index. After 95
        // characters from U+0020 the next range may start at U+007F.
        if (!m_ranges.empty() && first < m_ranges.back().first + m_ranges.back().count) {
            in.Fail(
                fmt::format("codepoint range {} (from U+{:04X}) does not start after the one "
                            "before ends",
                            r, static_cast<uint32_t>(first)));
        }
        m_glyphsPerBucket += count;
        if (m_glyphsPerBucket > kMaxGlyphsPerBucket) {
            in.Fail(fmt::format("more than {} glyphs a bucket", kMaxGlyphsPerBucket));
        }
        // The comparison comes first because the subtraction is unsigned and would wrap for a
        // range that starts after '?'.
        hasMissing = hasMissing || (kMissing >= first && kMissing - first < count);
        m_ranges.push_back({first, count});
    }
    if (!hasMissing) in.Fail("no range holds '?', which stands for the characters outside them");
    // The check above has found '?' in a range, so IndexOf does not give -1 here and the cast
    // keeps its value.
    m_missing = static_cast<size_t>(IndexOf(kMissing));

    // What the counts promise, before anything is made room for.
    const uint64_t glyphs = static_cast<uint64_t>(buckets) * m_glyphsPerBucket;
    // With 2 buckets of 100 glyphs, glyphs is 200, a face takes 8 + 200 * 28 = 5608 bytes and both
    // take 11216. Asking for exactly that many turns away a short file with large counts before
    // the arrays are resized for them.
    const uint64_t expected = m_faces.size() * (kFaceBytes + glyphs * kGlyphBytes);
    if (in.Left() != expected) {
        in.Fail(
            fmt::format("{}: its {} glyphs of 2 faces take {} bytes after the ranges, and "
                        "it has {}",
                        in.Left() < expected ? "cut short" : "bytes after its end", glyphs * 2,
                        expected, in.Left()));
    }

    const glm::vec2 image(m_imageSize);
    for (size_t f = 0; f < m_faces.size(); ++f) {
        const char* faceName = f == 0 ? "regular" : "bold";
        Face& face = m_faces[f];
        face.ascent = in.F32("a face's ascent");
        face.lineHeight = in.F32("a face's line height");
        if (!Within(face.lineHeight, 0.0f, kMaxFaceMetric) || face.lineHeight == 0.0f ||
            !Within(face.ascent, -kMaxFaceMetric, kMaxFaceMetric)) {
            in.Fail(fmt::format("the {} face's ascent {} or line height {} is out of bounds",
                                faceName, face.ascent, face.lineHeight));
        }
        face.glyphs.resize(static_cast<size_t>(glyphs));
        for (size_t i = 0; i < face.glyphs.size(); ++i) {
            // With 100 glyphs a bucket, i = 130 is glyph 30 of bucket 1.
            const size_t bucket = i / m_glyphsPerBucket;
            const auto fail = [&](std::string_view what) {
                size_t index = i % m_glyphsPerBucket;
                auto range = m_ranges.begin();
                // Turns an index back into its codepoint, the reverse of IndexOf: with ranges of
                // 95 and 10 characters, index 97 loses 95 and is the third character of the second
                // range. The index is below the sum of all counts, so the walk stops before the
                // ranges end.
                while (index >= range->count)
                    index -= (range++)->count;
                in.Fail(fmt::format("glyph U+{:04X} of the {} face at {} px: {}",
                                    static_cast<uint32_t>(range->first + index), faceName,
                                    m_bucketSizes[bucket], what));
            };
            // Declarators are initialised from left to right, so the four edges are read in the
            // file's order.
            const uint16_t left = in.U16("a glyph's box"), top = in.U16("a glyph's box");
            const uint16_t right = in.U16("a glyph's box"), bottom = in.U16("a glyph's box");
            // Equal edges pass, so a glyph with nothing to draw may have an empty box. Right and
            // bottom may equal the image's sides, because they are edges and not pixels.
            if (left > right || right > width || top > bottom || bottom > height) {
                fail(
                    fmt::format("its box ({}, {})..({}, {}) is inside out or outside the {}x{} "
                                "image",
                                left, top, right, bottom, width, height));
            }
            Glyph& glyph = face.glyphs[i];
            glyph.min.x = in.F32("a glyph's quad");
            glyph.min.y = in.F32("a glyph's quad");
            glyph.max.x = in.F32("a glyph's quad");
            glyph.max.y = in.F32("a glyph's quad");
            glyph.advance = in.F32("a glyph's advance");
            // In a bucket of 32 px the limit is 8 * 32 = 256 px either way.
            const float reach = kMaxReach * m_bucketSizes[bucket];
            for (float value :
                 {glyph.min.x, glyph.min.y, glyph.max.x, glyph.max.y, glyph.advance}) {
                if (!Within(value, -reach, reach)) {
                    fail(fmt::format("{} is not a number within {} px of the pen", value, reach));
                }
            }
            if (glyph.min.x > glyph.max.x || glyph.min.y > glyph.max.y) {
                fail("its quad is inside out");
            }
            // Edges in pixels become fractions of the image: a left of 128 in an image 512 wide is
            // 0.25. Both sides were checked to be at least 1, so the division has no zero.
            glyph.uvTopLeft = glm::vec2(left, top) / image;
            glyph.uvBottomRight = glm::vec2(right, bottom) / image;
        }
    }
}

FontGlyphs FontGlyphs::Interface(const Assets& assets) {
    const std::string file = assets.FontFile("fonts/interface");
    return FontGlyphs(assets.Source().Read(file), assets.Source().Where(file));
}

// Picks the smallest bucket that is not below the wanted size, so glyphs are shrunk rather than
// enlarged, and the largest one when all are below it. With buckets of 16, 32 and 64, a size of 20
// or 32 gives index 1 and a size of 100 gives index 2. Stepping back from the end needs at least
// one bucket, which the constructor demands.
int FontGlyphs::BucketFor(float pixelSize) const {
    auto it = std::lower_bound(m_bucketSizes.begin(), m_bucketSizes.end(), pixelSize);
    if (it == m_bucketSizes.end()) --it;
    return static_cast<int>(it - m_bucketSizes.begin());
}

// Adds up the lengths of the ranges it passes: when 95 characters from U+0020 are followed by a
// range from U+00A0, U+00A1 is 95 + 1 = 96. Outside the ranges it gives -1.
int64_t FontGlyphs::IndexOf(char32_t codepoint) const {
    int64_t base = 0;
    for (const Range& range : m_ranges) {
        if (codepoint >= range.first && codepoint - range.first < range.count) {
            return base + static_cast<int64_t>(codepoint - range.first);
        }
        base += range.count;
    }
    return -1;
}

// A character outside the ranges gets the '?' of the same face and bucket. The bucket must be an
// index such as BucketFor gives, and the reference points into this object, so it lasts no longer
// than the object does.
const Glyph& FontGlyphs::GlyphOf(FontFace face, int bucket, char32_t codepoint) const {
    const int64_t index = IndexOf(codepoint);
    return m_faces[Index(face)].glyphs[static_cast<size_t>(bucket) * m_glyphsPerBucket +
                                       (index < 0 ? m_missing : static_cast<size_t>(index))];
}

}  // namespace engine
