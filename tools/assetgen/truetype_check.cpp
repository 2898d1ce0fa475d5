#include "truetype_check.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <utility>

#include <fmt/format.h>

namespace assetgen {

namespace {

constexpr uint32_t Tag(const char (&name)[5]) {
    return static_cast<uint32_t>(name[0]) << 24 | static_cast<uint32_t>(name[1]) << 16 |
           static_cast<uint32_t>(name[2]) << 8 | static_cast<uint32_t>(name[3]);
}

// Parts within parts no deeper than this (fonts use two or three): stb_truetype follows
// them by recursion.
constexpr int kMaxNesting = 8;
// More vertices than a simple glyph can have (65,536 points and their contours), or more
// glyphs read than that, is a compound glyph repeating its parts to make stb_truetype
// allocate, read and flatten without end.
constexpr uint64_t kMaxVertices = 1u << 17;
constexpr uint64_t kMaxReads = 1u << 16;
// stb_truetype flattens a glyph's curves at the baked size before cutting them to the
// glyph's box, so a point far outside the type costs memory and time at every size.
constexpr int kMaxLineHeights = 8;
// The coordinates of stb_truetype's vertices are 16-bit; a compound glyph's placing
// outside that range is a conversion C++ leaves undefined.
constexpr double kMaxCoordinate = 32767.0;

// Flags of a simple glyph's points and of a compound glyph's components.
constexpr unsigned kOnCurve = 1, kRepeat = 8;
constexpr unsigned kShortX = 2, kSameOrPositiveX = 16, kShortY = 4, kSameOrPositiveY = 32;
constexpr unsigned kWordArguments = 1, kArgumentsAreOffsets = 2, kScale = 8, kMoreComponents = 32,
                   kXAndYScale = 64, kTwoByTwo = 128;

}  // namespace

uint32_t TrueTypeCheck::Big(uint64_t at, int bytes) const {
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value = value << 8 | m_font[at + static_cast<uint64_t>(i)];
    return value;
}

std::optional<std::string> TrueTypeCheck::Tables() {
    const uint64_t size = m_font.size();
    if (size < 12 || (Big(0, 4) != 0x00010000 && Big(0, 4) != Tag("true"))) {
        return "not a TrueType font";
    }
    const uint64_t tables = Big(4, 2);
    if (12 + 16 * tables > size) return "its table directory runs past the end of the file";
    // stb_truetype takes the first table of a name; so does this check.
    const std::array<std::pair<uint32_t, Table*>, 7> wanted{{{Tag("cmap"), &m_cmap},
                                                             {Tag("head"), &m_head},
                                                             {Tag("hhea"), &m_hhea},
                                                             {Tag("hmtx"), &m_hmtx},
                                                             {Tag("maxp"), &m_maxp},
                                                             {Tag("loca"), &m_loca},
                                                             {Tag("glyf"), &m_glyf}}};
    std::array<bool, 7> found{};
    for (uint64_t t = 0; t < tables; ++t) {
        const uint64_t record = 12 + 16 * t;
        const Table table{Big(record + 8, 4), Big(record + 12, 4)};
        if (table.offset + table.length > size) {
            return "a table runs past the end of the file";
        }
        for (size_t w = 0; w < wanted.size(); ++w) {
            if (!found[w] && Big(record, 4) == wanted[w].first) {
                *wanted[w].second = table;
                found[w] = true;
            }
        }
    }
    constexpr std::array<const char*, 7> kNames{"cmap", "head", "hhea", "hmtx",
                                                "maxp", "loca", "glyf"};
    constexpr std::array<uint64_t, 7> kMinimum{4, 54, 36, 0, 6, 0, 0};
    for (size_t w = 0; w < wanted.size(); ++w) {
        if (!found[w]) return fmt::format("it has no {} table", kNames[w]);
        if (wanted[w].second->length < kMinimum[w]) {
            return fmt::format("its {} table is too short", kNames[w]);
        }
    }
    if (4 + 8 * uint64_t{Big(m_cmap.offset + 2, 2)} > m_cmap.length) {
        return "its list of character maps runs past its cmap table";
    }

    m_glyphs = static_cast<int>(Big(m_maxp.offset + 4, 2));
    m_locationFormat = static_cast<int>(Big(m_head.offset + 50, 2));
    m_lineHeight = Signed16(m_hhea.offset + 4) - Signed16(m_hhea.offset + 6);
    const uint64_t glyphs = static_cast<uint64_t>(m_glyphs);
    // stb_truetype treats every glyph as empty under a location format it does not know.
    if (m_locationFormat < 2 && (glyphs + 1) * (m_locationFormat == 0 ? 2 : 4) > m_loca.length) {
        return "it locates fewer glyphs than it has (loca table)";
    }
    const uint64_t withAdvance = Big(m_hhea.offset + 34, 2);
    if (withAdvance == 0) return "its horizontal metrics give no advance";
    const uint64_t whole = std::min(withAdvance, glyphs);
    if (4 * whole + 2 * (glyphs - whole) > m_hmtx.length) {
        return "it has metrics for fewer glyphs than it has (hmtx table)";
    }
    m_seen.assign(glyphs, Seen{});
    return std::nullopt;
}

std::optional<std::string> TrueTypeCheck::CharacterMap(uint32_t at) const {
    const uint64_t end = m_cmap.offset + m_cmap.length;
    const auto fits = [&](uint64_t length) { return at >= m_cmap.offset && at + length <= end; };
    const std::string outside = "its character map runs past its cmap table";
    if (!fits(4)) return outside;
    const uint32_t format = Big(at, 2);
    switch (format) {
        case 0:
            return fits(std::max<uint64_t>(6, Big(at + 2, 2))) ? std::nullopt
                                                               : std::optional(outside);
        case 6:
            if (!fits(10)) return outside;
            return fits(10 + 2 * uint64_t{Big(at + 8, 2)}) ? std::nullopt : std::optional(outside);
        case 12:
        case 13:
            if (!fits(16)) return outside;
            return fits(16 + 12 * uint64_t{Big(at + 12, 4)}) ? std::nullopt
                                                             : std::optional(outside);
        case 4: {
            if (!fits(14)) return outside;
            const uint32_t segments = Big(at + 6, 2) >> 1;
            if (segments == 0) return "its character map has no segments";
            // stb_truetype's binary search steps by the table's own search fields; only
            // the ones its segment count implies keep the search among the segments.
            const uint32_t power = std::bit_floor(segments);
            if (Big(at + 8, 2) != 2 * power ||
                Big(at + 10, 2) != static_cast<uint32_t>(std::countr_zero(power)) ||
                Big(at + 12, 2) != 2 * (segments - power)) {
                return "its character map's search fields do not match its segments";
            }
            if (!fits(16 + 8 * uint64_t{segments})) return outside;
            for (uint32_t s = 0; s < segments; ++s) {
                const uint64_t last = Big(at + 14 + 2 * s, 2);
                const uint64_t first = Big(at + 16 + 2 * segments + 2 * s, 2);
                const uint64_t rangeOffsetAt = at + 16 + 6 * segments + 2 * s;
                const uint64_t rangeOffset = Big(rangeOffsetAt, 2);
                if (rangeOffset != 0 && first <= last &&
                    rangeOffsetAt + rangeOffset + 2 * (last - first) + 2 > end) {
                    return outside;
                }
            }
            return std::nullopt;
        }
        default:
            return fmt::format("its character map is of a kind the font reader does not know ({})",
                               format);
    }
}

std::optional<std::string> TrueTypeCheck::Glyph(int glyph) {
    if (glyph < 0 || glyph >= m_glyphs) {
        return fmt::format("its character map names glyph {}, past its {} glyphs", glyph, m_glyphs);
    }
    Shape shape;
    if (auto fault = Outline(glyph, 0, shape)) return fault;
    if (shape.extent > static_cast<double>(kMaxLineHeights) * m_lineHeight) {
        return fmt::format("glyph {} reaches more than {} line heights from its origin", glyph,
                           kMaxLineHeights);
    }
    return std::nullopt;
}

std::optional<std::string> TrueTypeCheck::Outline(int glyph, int depth, Shape& shape) {
    shape = {};
    // stb_truetype draws nothing for a glyph past the font's count or of an unknown
    // location format, and reads nothing.
    if (glyph >= m_glyphs || m_locationFormat >= 2) return std::nullopt;
    Seen& seen = m_seen[static_cast<size_t>(glyph)];
    if (seen.done) {
        shape = seen.shape;
        return std::nullopt;
    }
    if (seen.started) return fmt::format("glyph {} is made of itself", glyph);
    if (depth > kMaxNesting) return fmt::format("glyph {} nests its parts too deep", glyph);
    const uint64_t entry = static_cast<uint64_t>(glyph) * (m_locationFormat == 0 ? 2 : 4);
    const auto location = [&](uint64_t at) -> uint64_t {
        return m_locationFormat == 0 ? 2 * uint64_t{Big(m_loca.offset + at, 2)}
                                     : Big(m_loca.offset + at, 4);
    };
    const uint64_t begin = location(entry);
    const uint64_t end = location(entry + (m_locationFormat == 0 ? 2 : 4));
    if (begin > end || end > m_glyf.length) {
        return fmt::format("glyph {} lies outside its glyf table", glyph);
    }
    if (begin == end) return std::nullopt;
    const uint64_t length = end - begin;
    if (length < 10) return fmt::format("glyph {} is too short", glyph);
    const uint64_t at = m_glyf.offset + begin;
    // stb_truetype gives the glyph room in the atlas by this box; one inside out gets none,
    // and the packer then walks off the end of its list.
    if (Signed16(at + 2) > Signed16(at + 6) || Signed16(at + 4) > Signed16(at + 8)) {
        return fmt::format("glyph {}'s box is inside out", glyph);
    }
    const int contours = Signed16(at);
    seen.started = true;
    std::optional<std::string> fault;
    if (contours > 0) {
        fault = Simple(glyph, at, length, contours, shape);
    } else if (contours < 0) {
        fault = Compound(glyph, at, length, depth, shape);
    }
    if (fault) return fault;
    seen = {true, true, shape};
    return std::nullopt;
}

std::optional<std::string> TrueTypeCheck::Simple(int glyph, uint64_t at, uint64_t length,
                                                 int contours, Shape& shape) const {
    const std::string past = fmt::format("glyph {}'s outline runs past its data", glyph);
    const uint64_t ends = at + 10;
    uint64_t pos = 10 + 2 * static_cast<uint64_t>(contours);
    if (pos + 2 > length) return past;
    for (int c = 1; c < contours; ++c) {
        if (Big(ends + 2 * static_cast<uint64_t>(c), 2) <=
            Big(ends + 2 * static_cast<uint64_t>(c - 1), 2)) {
            return fmt::format("glyph {}'s contours are out of order", glyph);
        }
    }
    pos += 2 + Big(at + pos, 2);  // past the instructions
    const uint64_t points = Big(ends + 2 * static_cast<uint64_t>(contours - 1), 2) + 1;

    std::vector<unsigned char> flags(points);
    unsigned repeat = 0, flag = 0;
    for (unsigned char& f : flags) {
        if (repeat == 0) {
            if (pos >= length) return past;
            flag = m_font[at + pos++];
            if (flag & kRepeat) {
                if (pos >= length) return past;
                repeat = m_font[at + pos++];
            }
        } else {
            --repeat;
        }
        f = static_cast<unsigned char>(flag);
    }
    // The coordinates as stb_truetype adds them up, kept as its 16-bit vertices keep them.
    for (const auto& [shortBit, sameBit] :
         {std::pair{kShortX, kSameOrPositiveX}, std::pair{kShortY, kSameOrPositiveY}}) {
        int32_t sum = 0;
        for (unsigned char f : flags) {
            if (f & shortBit) {
                if (pos + 1 > length) return past;
                const int32_t delta = m_font[at + pos++];
                sum += (f & sameBit) ? delta : -delta;
            } else if (!(f & sameBit)) {
                if (pos + 2 > length) return past;
                sum += Signed16(at + pos);
                pos += 2;
            }
            shape.extent =
                std::max(shape.extent, std::abs(static_cast<double>(static_cast<int16_t>(sum))));
        }
    }
    // A contour that opens off the curve makes stb_truetype look at the point after it,
    // which the last point does not have.
    const uint64_t lastStart =
        contours > 1 ? Big(ends + 2 * static_cast<uint64_t>(contours - 2), 2) + 1 : 0;
    if (lastStart == points - 1 && !(flags.back() & kOnCurve)) {
        return fmt::format("glyph {} ends on a lone point off its curve", glyph);
    }
    shape.vertices = points + 2 * static_cast<uint64_t>(contours);
    return std::nullopt;
}

std::optional<std::string> TrueTypeCheck::Compound(int glyph, uint64_t at, uint64_t length,
                                                   int depth, Shape& shape) {
    const std::string past = fmt::format("glyph {}'s parts run past its data", glyph);
    uint64_t pos = 10;
    const auto take = [&](uint64_t bytes, bool isSigned) {
        const uint32_t value = Big(at + pos, static_cast<int>(bytes));
        pos += bytes;
        if (!isSigned) return static_cast<double>(value);
        return static_cast<double>(bytes == 1 ? static_cast<int8_t>(value)
                                              : static_cast<int16_t>(value));
    };
    for (bool more = true; more;) {
        if (pos + 4 > length) return past;
        const auto flags = static_cast<unsigned>(take(2, false));
        const int part = static_cast<int>(take(2, false));
        if (!(flags & kArgumentsAreOffsets)) {
            return fmt::format(
                "glyph {} places a part by its points, which the font reader "
                "does not do",
                glyph);
        }
        const uint64_t argument = (flags & kWordArguments) ? 2 : 1;
        const uint64_t scales = (flags & kScale)        ? 1
                                : (flags & kXAndYScale) ? 2
                                : (flags & kTwoByTwo)   ? 4
                                                        : 0;
        if (pos + 2 * argument + 2 * scales > length) return past;
        const double dx = std::abs(take(argument, true));
        const double dy = std::abs(take(argument, true));
        // stb_truetype's matrix: a, b, c, d of x' = a x + c y + dx, y' = b x + d y + dy.
        std::array<double, 4> m{1.0, 0.0, 0.0, 1.0};
        if (scales == 1) {
            m[0] = m[3] = take(2, true) / 16384.0;
        } else if (scales == 2) {
            m[0] = take(2, true) / 16384.0;
            m[3] = take(2, true) / 16384.0;
        } else if (scales == 4) {
            for (double& value : m)
                value = take(2, true) / 16384.0;
        }
        Shape piece;
        if (auto fault = Outline(part, depth + 1, piece)) return fault;
        shape.nesting = std::max(shape.nesting, piece.nesting + 1);
        if (shape.nesting > kMaxNesting) {
            return fmt::format("glyph {} nests its parts too deep", glyph);
        }
        shape.reads += piece.reads;
        shape.vertices += piece.vertices;
        if (shape.reads > kMaxReads || shape.vertices > kMaxVertices) {
            return fmt::format("glyph {} repeats its parts too often", glyph);
        }
        if (piece.vertices > 0) {
            // stb_truetype also scales each coordinate by the length of its matrix column.
            const double sx = std::hypot(m[0], m[1]), sy = std::hypot(m[2], m[3]);
            const double x = sx * ((std::abs(m[0]) + std::abs(m[2])) * piece.extent + dx);
            const double y = sy * ((std::abs(m[1]) + std::abs(m[3])) * piece.extent + dy);
            if (std::max(x, y) > kMaxCoordinate) {
                return fmt::format("glyph {} places a part out of range", glyph);
            }
            shape.extent = std::max({shape.extent, x, y});
        }
        more = flags & kMoreComponents;
    }
    return std::nullopt;
}

}  // namespace assetgen
