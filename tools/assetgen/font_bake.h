#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// A TrueType font's bytes and its name for messages.
struct FontFile {
    std::string name;
    std::vector<unsigned char> bytes;
};

// The interface's font baked for the game: both faces rasterised at the interface's pixel
// sizes into one single-channel atlas image (width x height coverage bytes, rows from the
// top), and the glyph file that places each glyph in it (the format is the game's glyph
// reader's, engine/platform/gles/FontGlyphs.h).
struct BakedFont {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    std::vector<std::uint8_t> glyphs;
};

// Throws std::runtime_error "font <name>: <what is wrong>" for a font it cannot bake.
BakedFont bake_font(const FontFile& regular, const FontFile& bold);

}  // namespace assetgen
