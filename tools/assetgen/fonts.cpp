/*
 * Reads the regular and bold DejaVu faces whole into memory, bakes them together and writes the
 * glyph file and its one-channel atlas. Both come from the same bake, because the glyph file
 * places glyphs in that atlas.
 */
#include "fonts.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "font_bake.h"
#include "image.h"

namespace assetgen {

namespace {

FontFile read_font(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("font " + file.string() + ": cannot be read");
    // The path doubles as the font's name, so baking errors point at the file.
    return {file.string(), {std::istreambuf_iterator<char>(in), {}}};
}

}  // namespace

void write_fonts(Output& out, const std::filesystem::path& dejavu_dir) {
    const BakedFont baked = bake_font(read_font(dejavu_dir / "DejaVuSans.ttf"),
                                      read_font(dejavu_dir / "DejaVuSans-Bold.ttf"));
    out.write("fonts/interface.glyphs", baked.glyphs, {{"kind", "font"}});
    out.write("fonts/interface.png", encode_png(baked.width, baked.height, 1, baked.pixels, true),
              {{"kind", "font"}, {"width", baked.width}, {"height", baked.height}});
}

}  // namespace assetgen
