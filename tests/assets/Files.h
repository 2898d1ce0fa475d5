#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace assets_test {

// Writes the bytes to the file, making its folders.
void WriteBytes(const std::filesystem::path& file, const std::string& bytes);
// A small grey RGB image.
void WritePng(const std::filesystem::path& file);
// A 16-bit PCM RIFF WAVE file.
void WriteWav(const std::filesystem::path& file, int sampleRate, int channels,
              const std::vector<int16_t>& samples);

}  // namespace assets_test
