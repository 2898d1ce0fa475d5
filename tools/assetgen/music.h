#pragma once

#include "output.h"

namespace assetgen {

inline constexpr int kMusicRate = 22050;
// libvorbis's quality scale: a tune of a minute is about a quarter of a megabyte, a twelfth
// of its 16-bit samples, so the page's first download stays small.
inline constexpr float kMusicQuality = 0.2f;

// music/menu_0, menu_1 (calmer) and run_0, run_1 (bright, with drums): a minute
// or more each, mono Ogg Vorbis at 22.05 kHz, peaking at a quarter of full scale so
// they sit about 12 dB under the effects.
void write_music(Output& out);

}  // namespace assetgen
