/*
 * Makes the sounds and files the audio tests feed to the engine. Tone builds a clip in memory,
 * while the RIFF functions nest to form bytes: Wav joins a format chunk and a data chunk and wraps
 * them with Riff, and a test can combine the same pieces wrongly on purpose. ScratchDir puts such
 * bytes on disk, and ExpectRefused checks that a decoder rejects them with the right words.
 */
#include "Sounds.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <stdexcept>

#include "engine/audio/AudioError.h"

namespace audio_test {

engine::AudioClip Tone(std::string name, float seconds, int rate, int channels, float hz,
                       float amplitude) {
    // Rounded to the nearest frame, halves up: 0.25 s at 22050 Hz is 5512.5 and gives 5513 frames.
    auto frames = static_cast<size_t>(std::lround(seconds * static_cast<float>(rate)));
    std::vector<int16_t> samples;
    samples.reserve(frames * static_cast<size_t>(channels));
    for (size_t i = 0; i < frames; ++i) {
        double phase = 2.0 * std::numbers::pi * hz * static_cast<double>(i) / rate;
        // The amplitude must stay within -1 to 1, or the product leaves the range of int16_t.
        auto value = static_cast<int16_t>(std::lround(32767.0 * amplitude * std::sin(phase)));
        for (int c = 0; c < channels; ++c)
            samples.push_back(value);
    }
    return engine::AudioClip(std::move(name), rate, channels, std::move(samples));
}

std::string Le16(uint16_t v) {
    return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}

std::string Le32(uint32_t v) {
    return Le16(static_cast<uint16_t>(v & 0xFFFF)) + Le16(static_cast<uint16_t>(v >> 16));
}

std::string Samples(const std::vector<int16_t>& samples) {
    std::string bytes;
    for (int16_t s : samples)
        bytes += Le16(static_cast<uint16_t>(s));
    return bytes;
}

std::string Chunk(const std::string& tag, const std::string& body) {
    // The size leaves out the pad byte: "abc" is written with size 3 but takes 12 bytes with tag,
    // size and pad.
    return tag + Le32(static_cast<uint32_t>(body.size())) + body +
           (body.size() % 2 ? std::string(1, '\0') : "");
}

std::string FmtChunk(const WavFormat& f) {
    // Bytes per frame over all channels: 16-bit stereo gives 4, so 44100 Hz makes 176400 bytes per
    // second.
    uint16_t blockAlign = static_cast<uint16_t>(f.channels * f.bits / 8);
    std::string body = Le16(f.extensible ? 0xFFFE : f.format) + Le16(f.channels) + Le32(f.rate) +
                       Le32(f.rate * blockAlign) + Le16(blockAlign) + Le16(f.bits);
    if (f.extensible) {
        static const char kGuidTail[] = "\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71";
        // 22 counts the bytes that follow it: 2 + 4 + 2 + 14. The tail is given its length because
        // its zero bytes would otherwise cut the string short.
        body += Le16(22) + Le16(f.bits) + Le32(f.channels == 2 ? 3 : 4) + Le16(f.format) +
                std::string(kGuidTail, 14);
    }
    return Chunk("fmt ", body);
}

std::string Riff(const std::string& chunks) {
    return "RIFF" + Le32(static_cast<uint32_t>(4 + chunks.size())) + "WAVE" + chunks;
}

std::string Wav(const WavFormat& format, const std::vector<int16_t>& samples) {
    return Riff(FmtChunk(format) + Chunk("data", Samples(samples)));
}

ScratchDir::ScratchDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "aerodash-audio-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern then holds the real folder name.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create " + pattern);
    m_path = pattern;
}

ScratchDir::~ScratchDir() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::filesystem::path ScratchDir::Write(const std::string& name, const std::string& bytes) const {
    std::filesystem::path path = m_path / name;
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
    return path;
}

void ExpectRefused(
    std::span<const BadFile> cases,
    const std::function<engine::AudioClip(const std::string&, const std::string&)>& decode) {
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.file);
        try {
            decode(c.file, c.bytes);
            ADD_FAILURE() << "loaded";
        } catch (const engine::AudioError& e) {
            EXPECT_NE(std::string(e.what()).find(c.file), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
        }
    }
}

}  // namespace audio_test
