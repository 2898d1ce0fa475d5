#pragma once

#include "output.h"

namespace assetgen {

// The track's unit meshes, which the game scales: models/track/wall, obstacle_box
// (1x1x1 boxes about the origin), obstacle_pillar (diameter 1, height 1),
// obstacle_arch (1x1x1 with a round-topped opening along z) and ground (a 1x1
// quad in xz facing +y, v running towards -z so a scrolling texture streams
// towards the camera).
void write_track_models(Output& out);

}  // namespace assetgen
