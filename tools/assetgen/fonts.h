#pragma once

#include <filesystem>

#include "output.h"

namespace assetgen {

// fonts/DejaVuSans.ttf and fonts/DejaVuSans-Bold.ttf, the interface's one family,
// copied from the system's DejaVu folder.
void write_fonts(Output& out, const std::filesystem::path& dejavu_dir);

}  // namespace assetgen
