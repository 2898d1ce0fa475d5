#pragma once

#include "output.h"

namespace assetgen {

// icons/hicolor/<N>x<N>/apps/aerodash.png: the game's icon at the sizes desktops look
// for, drawn at each size rather than scaled, so the small ones stay sharp. The window
// shows the 64-pixel one.
void write_app_icon(Output& out);

}  // namespace assetgen
