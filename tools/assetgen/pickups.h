#pragma once

#include "output.h"

namespace assetgen {

// models/pickups/<tag>.glb, about two units across, standing in the xy plane to
// face the player: BonusScore a gold star, BonusTime a green clock ring,
// BonusBoost blue chevrons pointing up (forward on screen), MalusBrake a red
// octagon with a white bar, MalusTime a purple hourglass. Each glows a little.
void write_pickups(Output& out);

}  // namespace assetgen
