#pragma once

#include "output.h"

namespace assetgen {

// ui/<name>.png: the interface's images. Most are white on transparent so the
// engine tints them (marked "tint" in the manifest); the coin, buck and star keep
// their own colours. Every entry records its 9-slice border in pixels (left, top,
// right, bottom; zero where the image does not stretch) and, for the gauge and
// its needle, the pivot pixel the needle turns about.
void write_ui_art(Output& out);

}  // namespace assetgen
