/*
 * Writes small asset files for tests, creating missing parent folders and throwing
 * std::runtime_error when a write fails.
 */
#include "tests/assets/Files.h"

#include <stb/stb_image_write.h>

#include <fstream>
#include <stdexcept>

namespace assets_test {

void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

void WritePng(const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    // A 4 x 4 image of three bytes a pixel, all mid-grey; each row is 12 bytes.
    const std::vector<unsigned char> pixels(4 * 4 * 3, 128);
    if (!stbi_write_png(file.string().c_str(), 4, 4, 3, pixels.data(), 4 * 3)) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

void WriteWav(const std::filesystem::path& file, int sampleRate, int channels,
              const std::vector<int16_t>& samples) {
    std::string out;
    // Appends the low bytes of value, least significant first, as WAV requires: 8000 (0x1F40) in
    // four bytes is 40 1F 00 00.
    const auto put = [&](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    const auto rate = static_cast<uint32_t>(sampleRate);
    const auto frameBytes = static_cast<uint32_t>(2 * channels);
    const auto dataBytes = static_cast<uint32_t>(2 * samples.size());
    out += "RIFF";
    // Counts what follows this field: 36 header bytes plus the data, so 52 for eight samples.
    put(36 + dataBytes, 4);
    out += "WAVEfmt ";
    put(16, 4);
    put(1, 2);  // PCM
    put(static_cast<uint32_t>(channels), 2);
    put(rate, 4);
    // Bytes per second: 8000 stereo frames of 4 bytes give 32000.
    put(rate * frameBytes, 4);
    put(frameBytes, 2);
    put(16, 2);
    out += "data";
    put(dataBytes, 4);
    for (int16_t s : samples)
        put(static_cast<uint16_t>(s), 2);
    WriteBytes(file, out);
}

}  // namespace assets_test
