#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/platform/gles/FontGlyphs.h"

namespace engine {

class Assets;

// The interface's font as the renderer draws it: its glyphs and the atlas image they lie
// in, one byte of coverage a pixel, both baked by the asset generator.
class FontAtlas {
public:
    // The image must be the size the glyphs were placed in: throws AssetError naming the
    // image (where) when it is not.
    FontAtlas(FontGlyphs glyphs, glm::ivec2 size, std::vector<uint8_t> pixels,
              const std::string& where);
    // "fonts/interface": its .glyphs file and its one-channel .png image.
    static FontAtlas Interface(const Assets& assets);

    const FontGlyphs& Glyphs() const { return m_glyphs; }
    glm::ivec2 Size() const { return m_glyphs.ImageSize(); }
    const std::vector<uint8_t>& Pixels() const { return m_pixels; }
    // The image moved out, for its upload: no copy stays behind (Pixels() is empty after).
    std::vector<uint8_t> TakePixels() { return std::move(m_pixels); }

private:
    FontGlyphs m_glyphs;
    std::vector<uint8_t> m_pixels;
};

}  // namespace engine
