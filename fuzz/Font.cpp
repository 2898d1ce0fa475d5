// The font atlas: any bytes as both faces bake into an atlas whose glyphs lie inside it, or
// are refused naming the font. Both faces are the input, so a small font fuzzes fast instead
// of every input also baking the game's own bold face.
#include <stdexcept>

#include "engine/assets/MemoryAssetSource.h"
#include "engine/platform/gles/FontAtlas.h"
#include "fuzz/Check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::MemoryAssetSource fonts;
    fonts.Put("regular.ttf", {data, data + size});
    fonts.Put("bold.ttf", {data, data + size});
    try {
        const engine::FontAtlas atlas(fonts, "regular.ttf", "bold.ttf");
        FUZZ_CHECK(atlas.Pixels().size() ==
                   static_cast<size_t>(atlas.Size().x) * static_cast<size_t>(atlas.Size().y));
        for (engine::FontFace face : {engine::FontFace::Regular, engine::FontFace::Bold}) {
            for (char32_t c : {U'A', U'é', U'…', U'\u4e2d'}) {
                const engine::Glyph& glyph = atlas.GlyphOf(face, 0, c);
                FUZZ_CHECK(glyph.uvTopLeft.x >= 0.0f && glyph.uvBottomRight.x <= 1.0f);
                FUZZ_CHECK(glyph.uvTopLeft.y >= 0.0f && glyph.uvBottomRight.y <= 1.0f);
            }
        }
    } catch (const std::runtime_error&) {
    }
    return 0;
}
