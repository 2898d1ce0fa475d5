/*
 * Pairs the interface font's glyph table with its decoded image and refuses a pair that does not
 * match, so a wrong image shows up at loading rather than as garbled text.
 */
#include "engine/platform/gles/FontAtlas.h"

#include <fmt/format.h>

#include "engine/assets/AssetError.h"
#include "engine/assets/AssetSource.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ImageDecode.h"

namespace engine {

FontAtlas::FontAtlas(FontGlyphs glyphs, glm::ivec2 size, std::vector<uint8_t> pixels,
                     const std::string& where)
    : m_glyphs(std::move(glyphs)), m_pixels(std::move(pixels)) {
    const glm::ivec2 expected = m_glyphs.ImageSize();
    // The byte count is checked besides the size, since a pixel is exactly one byte: a 512x256
    // image must come with 131072 bytes, and data with more channels is turned away.
    if (size != expected ||
        m_pixels.size() != static_cast<size_t>(size.x) * static_cast<size_t>(size.y)) {
        throw AssetError(
            fmt::format("{}: the image is {}x{}, where its glyphs were placed in "
                        "{}x{}",
                        where, size.x, size.y, expected.x, expected.y));
    }
}

FontAtlas FontAtlas::Interface(const Assets& assets) {
    const std::string file = "fonts/interface.png";
    const AssetSource& source = assets.Source();
    Levels image = DecodePngLevels(source.Read(file), source.Where(file));
    return FontAtlas(FontGlyphs::Interface(assets), image.size, std::move(image.levels),
                     source.Where(file));
}

}  // namespace engine
