#pragma once

#include <filesystem>

#include "output.h"

namespace assetgen {

// fonts/interface.glyphs and fonts/interface.png: the interface's one family (the system's
// DejaVuSans.ttf and DejaVuSans-Bold.ttf from dejavu_dir) baked into the game's font atlas,
// so the game needs neither the fonts nor a rasteriser.
void write_fonts(Output& out, const std::filesystem::path& dejavu_dir);

}  // namespace assetgen
