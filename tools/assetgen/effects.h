#pragma once

#include "output.h"

namespace assetgen {

// models/fx: explosion (fire and smoke nodes, about three units across), missile (nose
// +z, 1.6 long), tracer (a short glowing streak along z) and laser (a glowing beam
// from the origin 40 units along +z). Everything but the missile's body and the smoke
// glows.
void write_effects(Output& out);

}  // namespace assetgen
