#pragma once

#include <cstdint>
#include <vector>

namespace assetgen {

// Mono Ogg Vorbis at the given quality (-0.1..1, libvorbis's scale); samples in -1..1.
// The same samples always give the same bytes: the stream's serial number is fixed.
std::vector<std::uint8_t> encode_ogg(const std::vector<float>& samples, int sample_rate,
                                     float quality);

}  // namespace assetgen
