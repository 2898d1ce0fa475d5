#pragma once

#include <cstdint>
#include <vector>

namespace assetgen {

// 16-bit mono PCM WAV; samples in -1..1 are rounded, anything beyond is clamped.
std::vector<std::uint8_t> encode_wav(const std::vector<float>& samples, int sample_rate);

}  // namespace assetgen
