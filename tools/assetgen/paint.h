#pragma once

#include "image.h"

namespace assetgen {

inline constexpr int kSchemeCount = 4;
inline constexpr int kPaintSize = 256;

// Paint scheme `scheme` of the aircraft at `hangar_index`, on the shared layout of
// uv_layout.h: 0 factory colours, 1 camouflage, 2 racing stripes with the number
// hangar_index + 1, 3 a bold special (checkerboard, sharkmouth or sunburst).
Image paint_scheme(int hangar_index, int scheme);

}  // namespace assetgen
