/*
 * Loads a 16-bit PCM WAV file into float samples and measures how loud and how busy they are.
 * read_wav walks the file's chunks and fills a Sound, throwing when the data is cut short or of
 * another format. The measures then treat the samples as one run, whatever the channel count.
 */
#include "wav_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace assets_test {

float Sound::peak() const {
    float p = 0.0f;
    for (float s : samples)
        p = std::max(p, std::fabs(s));
    return p;
}

float Sound::active_rms() const {
    double sum = 0.0;
    size_t n = 0;
    for (float s : samples) {
        if (std::fabs(s) < 0.01f) continue;
        sum += static_cast<double>(s) * s;
        ++n;
    }
    // A clip with nothing above the threshold reports 0 instead of dividing by zero.
    return n ? static_cast<float>(std::sqrt(sum / static_cast<double>(n))) : 0.0f;
}

double Sound::crossings_per_second(double from, double to) const {
    auto a = static_cast<size_t>(from * rate),
         b = std::min(samples.size(), static_cast<size_t>(to * rate));
    int crossings = 0;
    // Begins one past a so that both neighbours lie in the window. Zero counts as positive, so
    // -0.1, 0, 0.1 is one crossing.
    for (size_t i = a + 1; i < b; ++i)
        crossings += (samples[i - 1] < 0.0f) != (samples[i] < 0.0f);
    return crossings / std::max(to - from, 1e-9);
}

Sound read_wav(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot open " + path.string());
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                    std::istreambuf_iterator<char>());
    auto u32 = [&](size_t at) {
        if (at + 4 > bytes.size()) throw std::runtime_error(path.string() + ": truncated");
        return static_cast<std::uint32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                                          bytes[at + 3] << 24);
    };
    auto u16 = [&](size_t at) {
        return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
    };
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) ||
        std::memcmp(bytes.data() + 8, "WAVE", 4)) {
        throw std::runtime_error(path.string() + ": not a RIFF WAVE file");
    }
    Sound s;
    bool pcm = false;
    // Each chunk is a 4-byte name, a 4-byte size and its data; other names are stepped over.
    for (size_t at = 12; at + 8 <= bytes.size();) {
        std::uint32_t size = u32(at + 4);
        if (!std::memcmp(bytes.data() + at, "fmt ", 4)) {
            pcm = u16(at + 8) == 1;
            s.channels = u16(at + 10);
            s.rate = static_cast<int>(u32(at + 12));
            s.bits = u16(at + 22);
        } else if (!std::memcmp(bytes.data() + at, "data", 4)) {
            if (at + 8 + size > bytes.size())
                throw std::runtime_error(path.string() + ": data runs past the end");
            for (size_t i = 0; i + 1 < size; i += 2) {
                // Maps -32768 to exactly -1 and 32767 to just under 1.
                s.samples.push_back(static_cast<std::int16_t>(u16(at + 8 + i)) / 32768.0f);
            }
        }
        // Odd-sized chunks carry a padding byte: a size of 5 moves on by 14.
        at += 8 + size + (size & 1);
    }
    // Checked after the walk, so a file with no format chunk is refused too.
    if (!pcm || s.bits != 16) throw std::runtime_error(path.string() + ": not 16-bit PCM");
    return s;
}

}  // namespace assets_test
