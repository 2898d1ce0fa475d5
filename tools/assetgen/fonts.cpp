#include "fonts.h"

namespace assetgen {

void write_fonts(Output& out, const std::filesystem::path& dejavu_dir) {
    for (const char* file : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
        out.copy(dejavu_dir / file, std::string("fonts/") + file, {{"kind", "font"}});
    }
}

}  // namespace assetgen
