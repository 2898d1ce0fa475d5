#include "engine/audio/VorbisHeaders.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <numeric>
#include <string_view>
#include <vector>

namespace engine {

namespace {

constexpr std::string_view kCapture = "OggS";  // how every Ogg page starts
constexpr uint8_t kContinued = 1, kFirstPage = 2, kLastPage = 4;

constexpr std::string_view kPagesBroken = "damaged or cut short (its header pages are broken)";
constexpr std::string_view kEmptyPage = "damaged (a page of its audio holds nothing)";
constexpr std::string_view kCommentsPast =
    "damaged or cut short (its comments run past their header)";
constexpr std::string_view kCodebooksPast =
    "damaged or cut short (its codebooks run past their header)";
constexpr std::string_view kValuesImpossible = "damaged (a codebook's values are out of range)";
constexpr std::string_view kTooLarge = "needs more decoder memory than the game allows";

struct Page {
    uint8_t flags;
    std::span<const uint8_t> segments;  // each segment's length
    size_t data;                        // where the first segment starts
};

// The page whose header starts at `at`, when the whole page lies inside the bytes.
std::optional<Page> PageAt(std::span<const uint8_t> bytes, size_t at) {
    if (at > bytes.size() || bytes.size() - at < 27 ||
        !std::equal(kCapture.begin(), kCapture.end(), bytes.begin() + static_cast<long>(at)) ||
        bytes[at + 4] != 0) {
        return std::nullopt;
    }
    const size_t count = bytes[at + 26];
    if (bytes.size() - at - 27 < count) return std::nullopt;
    const Page page{bytes[at + 5], bytes.subspan(at + 27, count), at + 27 + count};
    if (bytes.size() - page.data <
        std::accumulate(page.segments.begin(), page.segments.end(), size_t{0})) {
        return std::nullopt;
    }
    return page;
}

// The stream's packets in order, each the segments up to one shorter than 255 bytes. Only
// pages stb_vorbis reads as they are written pass: one with no segments it would read with the
// page before's segment table, and a packet's pages must follow one another, the first not
// marked as continuing a packet and the others marked.
class Packets {
public:
    explicit Packets(std::span<const uint8_t> bytes) : m_bytes(bytes) {}

    // The first page is what stb_vorbis insists on: the stream's first, not its last, and
    // holding the 30-byte identification header alone.
    bool StartsAStream() {
        const std::optional<Page> page = PageAt(m_bytes, 0);
        if (!page || (page->flags & (kFirstPage | kLastPage | kContinued)) != kFirstPage ||
            page->segments.size() != 1 || page->segments[0] != 30) {
            return false;
        }
        m_at = page->data + 30;
        return true;
    }

    std::optional<std::vector<uint8_t>> Next() {
        std::vector<uint8_t> packet;
        for (bool continued = false;; continued = true) {
            if (m_segment == m_page.size()) {
                const std::optional<Page> page = PageAt(m_bytes, m_at);
                if (!page || page->segments.empty() ||
                    ((page->flags & kContinued) != 0) != continued) {
                    return std::nullopt;
                }
                m_page = page->segments;
                m_segment = 0;
                m_at = page->data;
            }
            const size_t length = m_page[m_segment++];
            packet.insert(packet.end(), m_bytes.begin() + static_cast<long>(m_at),
                          m_bytes.begin() + static_cast<long>(m_at + length));
            m_at += length;
            if (length < 255) return packet;
        }
    }

    // Where the page after the one read last starts.
    size_t PageAfter() const {
        return std::accumulate(m_page.begin() + static_cast<long>(m_segment), m_page.end(), m_at);
    }

private:
    std::span<const uint8_t> m_bytes;
    std::span<const uint8_t> m_page;  // the segments of the page being read
    size_t m_segment = 0;             // the next of them
    size_t m_at = 0;                  // where its data, or the next page, starts
};

bool Starts(const std::vector<uint8_t>& packet, std::string_view header) {
    return packet.size() >= header.size() &&
           std::equal(header.begin(), header.end(), packet.begin());
}

// stb_vorbis allocates what the comment header's lengths say, and when an allocation fails
// it frees a list it never filled; so the vendor's name, the comment count and each comment
// must lie inside the header's own bytes. (A packet that is no comment header it refuses
// before reading any length.)
bool CommentsFit(const std::vector<uint8_t>& packet) {
    constexpr std::string_view kComments = "\x03vorbis";
    if (!Starts(packet, kComments)) return true;
    size_t at = kComments.size();
    const auto length = [&]() -> std::optional<uint64_t> {
        if (at + 4 > packet.size()) return std::nullopt;
        const uint64_t value = uint64_t{packet[at]} | uint64_t{packet[at + 1]} << 8 |
                               uint64_t{packet[at + 2]} << 16 | uint64_t{packet[at + 3]} << 24;
        at += 4;
        return value;
    };
    const auto skip = [&](std::optional<uint64_t> bytes) {
        if (!bytes || *bytes > packet.size() - at) return false;
        at += *bytes;
        return true;
    };
    if (!skip(length())) return false;  // the vendor's name
    const std::optional<uint64_t> comments = length();
    if (!comments || *comments > (packet.size() - at) / 4) return false;
    for (uint64_t c = 0; c < *comments; ++c) {
        if (!skip(length())) return false;
    }
    return true;
}

// A packet's bits as stb_vorbis reads them, lowest first; past the end they read as 0, and
// Past tells it.
class Bits {
public:
    Bits(const std::vector<uint8_t>& packet, size_t byte) : m_packet(packet), m_at(byte * 8) {}

    uint32_t Read(int count) {
        uint32_t value = 0;
        for (int i = 0; i < count; ++i, ++m_at) {
            if (m_at >= m_packet.size() * 8) {
                m_past = true;
                return 0;
            }
            value |= static_cast<uint32_t>(m_packet[m_at / 8] >> (m_at % 8) & 1) << i;
        }
        return value;
    }
    bool Skip(uint64_t count) {
        if (count > m_packet.size() * 8 - m_at) m_past = true;
        m_at += count;
        return !m_past;
    }
    bool Past() const { return m_past; }

private:
    const std::vector<uint8_t>& m_packet;
    uint64_t m_at;
    bool m_past = false;
};

// base^exponent, or a number above `most` once it passes it.
uint64_t Power(uint64_t base, uint32_t exponent, uint64_t most) {
    if (base <= 1) return base;
    uint64_t value = 1;
    for (uint32_t i = 0; i < exponent && value <= most; ++i)
        value *= base;
    return value;
}

// The largest r with r^dimensions <= entries (both at least 1): the values a codebook of
// lookup type 1 holds.
uint64_t Root(uint32_t entries, uint32_t dimensions) {
    uint64_t low = 1, high = entries;
    while (low < high) {
        const uint64_t middle = (low + high + 1) / 2;
        if (Power(middle, dimensions, entries) <= entries) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    return low;
}

// The codebooks at the start of the setup header, walked bit for bit as stb_vorbis reads
// them. Where stb_vorbis would refuse a codebook itself, the walk stops there: it allocates
// nothing more.
std::optional<std::string_view> CodebooksFault(const std::vector<uint8_t>& setup, size_t memory) {
    Bits bits(setup, 7);  // after the packet type and "vorbis"
    const uint32_t books = bits.Read(8) + 1;
    for (uint32_t book = 0; book < books; ++book) {
        if (bits.Read(24) != 0x564342) return std::nullopt;
        const uint32_t dimensions = bits.Read(16);
        const uint32_t entries = bits.Read(24);
        const bool ordered = bits.Read(1) != 0;
        const bool sparse = !ordered && bits.Read(1) != 0;
        if (bits.Past()) return kCodebooksPast;
        if (dimensions == 0 && entries != 0) return std::nullopt;
        uint64_t present = entries;  // entries with a code
        if (ordered) {
            // Runs of entries whose codes are one bit longer each time.
            uint32_t entry = 0;
            for (uint32_t length = bits.Read(5) + 1; entry < entries; ++length) {
                const uint32_t run = bits.Read(static_cast<int>(std::bit_width(entries - entry)));
                if (bits.Past()) return kCodebooksPast;
                if (length >= 32 || run > entries - entry) return std::nullopt;
                entry += run;
            }
        } else {
            present = 0;
            for (uint32_t entry = 0; entry < entries; ++entry) {
                if (sparse && bits.Read(1) == 0) continue;
                ++present;
                const uint32_t length = bits.Read(5) + 1;
                if (bits.Past()) return kCodebooksPast;
                if (length == 32) return std::nullopt;
            }
        }
        const uint32_t lookup = bits.Read(4);
        if (bits.Past()) return kCodebooksPast;
        if (lookup > 2) return std::nullopt;
        if (lookup == 0) continue;
        bits.Read(32);  // the least value
        bits.Read(32);  // the step between values
        const int valueBits = static_cast<int>(bits.Read(4)) + 1;
        bits.Read(1);  // whether the values add up
        if (bits.Past()) return kCodebooksPast;
        if (entries == 0) return std::nullopt;  // no values
        // stb_vorbis keeps a codebook that stayed sparse (a quarter of its entries or fewer
        // have codes) by its coded entries only.
        const uint64_t rows = sparse && present < entries / 4 ? present : entries;
        uint64_t values = 0, table = 0;  // the values read, and the numbers stb_vorbis keeps
        if (lookup == 1) {
            // Every entry's vector is made of these values, one per dimension: stb_vorbis
            // counts them in floating point, exactly only while the powers it checks its
            // count with stay inside an int.
            values = Root(entries, dimensions);
            if (Power(values + 2, dimensions, INT_MAX) > INT_MAX) return kValuesImpossible;
            table = rows * dimensions;
        } else {
            values = uint64_t{entries} * dimensions;
            table = values;
        }
        if (2 * values > memory || 4 * table > memory) return kTooLarge;
        if (!bits.Skip(values * static_cast<uint64_t>(valueBits))) return kCodebooksPast;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> VorbisHeaderFault(std::span<const uint8_t> bytes, size_t memory) {
    Packets packets(bytes);
    if (!packets.StartsAStream()) return std::nullopt;
    const std::optional<std::vector<uint8_t>> comments = packets.Next();
    if (!comments) return std::string(kPagesBroken);
    if (!CommentsFit(*comments)) return std::string(kCommentsPast);
    if (!Starts(*comments, "\x03vorbis")) return std::nullopt;
    const std::optional<std::vector<uint8_t>> setup = packets.Next();
    if (!setup) return std::string(kPagesBroken);
    if (!Starts(*setup, "\x05vorbis")) return std::nullopt;
    if (const auto fault = CodebooksFault(*setup, memory)) return std::string(*fault);
    // stb_vorbis reads the audio's pages one after another, each where the last ended, and an
    // empty one with the segment table of whichever page it read before: so the audio it
    // makes of what follows would differ between a first play and a rewind.
    for (std::optional<Page> page = PageAt(bytes, packets.PageAfter()); page;
         page = PageAt(bytes,
                       std::accumulate(page->segments.begin(), page->segments.end(), page->data))) {
        if (page->segments.empty()) return std::string(kEmptyPage);
        if (page->flags & kLastPage) break;
    }
    return std::nullopt;
}

}  // namespace engine
