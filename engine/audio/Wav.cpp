/*
 * Turns the bytes of a WAVE file into an AudioClip in two passes. The first walks the chunk list
 * and notes where the format and sample data lie, without copying them; the second checks the
 * format fields and only then reads the samples. A reader lives for one decode and borrows both
 * the bytes and the error prefix from its caller. Each check that fails goes through one throwing
 * helper, so no partly decoded clip gets out.
 */
#include "engine/audio/Wav.h"

#include <array>
#include <cstring>
#include <optional>
#include <string_view>

#include "engine/audio/AudioError.h"

namespace engine {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;
// The sub-format of an extensible header after its first two bytes, the same for PCM
// and every other format code.
constexpr std::array<uint8_t, 14> kGuidTail = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                               0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// Builds the value from single bytes, low byte first, so neither the alignment of p nor the
// machine's byte order matters: 0x34 0x12 gives 0x1234. The caller must have checked that two
// bytes are there.
uint16_t U16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t U32(const uint8_t* p) {
    return static_cast<uint32_t>(U16(p)) | (static_cast<uint32_t>(U16(p + 2)) << 16);
}

// A view into the reader's bytes, valid only as long as they are.
struct Chunk {
    const uint8_t* data;
    size_t size;
};

class WavReader {
public:
    WavReader(std::span<const uint8_t> bytes, const std::string& where)
        : m_bytes(bytes), m_where(where) {}

    AudioClip Read(std::string name) {
        if (m_bytes.size() < 12 || !Is(0, "RIFF") || !Is(8, "WAVE")) Fail("not a RIFF WAVE file");
        FindChunks();
        if (!m_fmt) Fail("no \"fmt \" chunk");
        if (!m_data) Fail("no \"data\" chunk");
        return Decode(std::move(name));
    }

private:
    [[noreturn]] void Fail(const std::string& what) const {
        throw AudioError(m_where + ": " + what);
    }

    // Compares four bytes without a bounds check; Read makes sure of 12 bytes before it asks.
    bool Is(size_t at, std::string_view tag) const {
        return std::memcmp(m_bytes.data() + at, tag.data(), 4) == 0;
    }

    void FindChunks() {
        size_t at = 12;
        while (at < m_bytes.size()) {
            if (m_bytes.size() - at < 8) Fail("truncated: a chunk header is cut short");
            std::string tag(reinterpret_cast<const char*>(&m_bytes[at]), 4);
            size_t size = U32(&m_bytes[at + 4]);
            at += 8;
            // Compared with what is left rather than by adding to at, so a huge size cannot wrap
            // past the check.
            if (size > m_bytes.size() - at) {
                Fail("truncated: the \"" + tag + "\" chunk needs " + std::to_string(size) +
                     " bytes, " + std::to_string(m_bytes.size() - at) + " are left");
            }
            Chunk chunk{&m_bytes[at], size};
            // The first chunk of each kind wins and later ones are skipped, as are unknown tags.
            // Either may come first, since decoding waits until the walk is over.
            if (tag == "fmt " && !m_fmt) m_fmt = chunk;
            if (tag == "data" && !m_data) m_data = chunk;
            // A 5-byte chunk advances by 6. If the last chunk lacks its pad byte, at ends one past
            // the size and the loop still stops.
            at += size + (size & 1);  // chunks are padded to an even size
        }
    }

    AudioClip Decode(std::string name) const {
        if (m_fmt->size < 16) Fail("the \"fmt \" chunk is too short");
        const uint8_t* f = m_fmt->data;
        uint16_t format = U16(f);
        uint16_t channels = U16(f + 2);
        uint32_t rate = U32(f + 4);
        uint16_t blockAlign = U16(f + 12);
        uint16_t bits = U16(f + 14);
        if (format == kFormatExtensible) {
            // The sub-format takes bytes 24 to 39: two for the format code, then the 14 of
            // kGuidTail.
            if (m_fmt->size < 40) Fail("the extensible \"fmt \" chunk is too short");
            format = U16(f + 24);
            if (std::memcmp(f + 26, kGuidTail.data(), kGuidTail.size()) != 0) {
                Fail("unknown extensible sub-format; only 16-bit PCM is supported");
            }
        }
        if (format != kFormatPcm) {
            Fail("sample format " + std::to_string(format) +
                 " is not PCM; only 16-bit PCM is supported");
        }
        if (bits != 16) {
            Fail(std::to_string(bits) + "-bit samples; only 16-bit PCM is supported");
        }
        if (channels != 1 && channels != 2) {
            Fail(std::to_string(channels) + " channels; only mono and stereo are supported");
        }
        // The clip takes the rate as an int, so the upper bound keeps the cast below from changing
        // it.
        if (rate == 0 || rate > 0x7FFFFFFF)
            Fail("sample rate " + std::to_string(rate) + " is out of range");
        size_t frameBytes = channels * 2u;
        if (blockAlign != frameBytes) {
            Fail("block align " + std::to_string(blockAlign) + " does not match " +
                 std::to_string(channels) + " channel(s) of 16 bits");
        }
        // Ten bytes of stereo would be two frames of 4 and half of another, so they are refused.
        // An empty chunk passes and gives no samples.
        if (m_data->size % frameBytes != 0) {
            Fail("truncated: the \"data\" chunk of " + std::to_string(m_data->size) +
                 " bytes is not whole frames of " + std::to_string(frameBytes) + " bytes");
        }
        std::vector<int16_t> samples(m_data->size / 2);
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<int16_t>(U16(m_data->data + 2 * i));
        return AudioClip(std::move(name), static_cast<int>(rate), channels, std::move(samples));
    }

    std::span<const uint8_t> m_bytes;
    const std::string& m_where;
    std::optional<Chunk> m_fmt;
    std::optional<Chunk> m_data;
};

}  // namespace

AudioClip DecodeWav(std::span<const uint8_t> bytes, std::string name, const std::string& where) {
    return WavReader(bytes, where).Read(std::move(name));
}

}  // namespace engine
