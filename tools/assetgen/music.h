#pragma once

#include "output.h"

namespace assetgen {

inline constexpr int kMusicRate = 22050;

// music/menu_0, menu_1 (calmer) and run_0, run_1 (bright, with drums): a minute
// or more each, 16-bit mono at 22.05 kHz, peaking at a quarter of full scale so
// they sit about 12 dB under the effects.
void write_music(Output& out);

}  // namespace assetgen
