#pragma once

#include "output.h"

namespace assetgen {

inline constexpr int kMapStyles = 5;  // 0 meadow, 1 canyon, 2 neon night, 3 sea, 4 glacier

// textures/track/<style>/<surface>_<map>.png for surfaces wall, ground and
// obstacle and maps color, normal (tangent space, green towards the image top)
// and occlusion, all tiling seamlessly; ground_emission for every style (black
// but for the neon grid) and wall_emission for the neon night's glowing edges.
void write_track_textures(Output& out);

}  // namespace assetgen
