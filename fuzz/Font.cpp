// The font atlas: any bytes as the regular face (the bold one the game's own) bake into an
// atlas whose glyphs lie inside it, or are refused naming the font.
#include <stdexcept>

#include "engine/assets/AssetSource.h"
#include "engine/assets/MemoryAssetSource.h"
#include "engine/platform/gles/FontAtlas.h"
#include "fuzz/Check.h"

namespace {

const std::vector<uint8_t>& Bold() {
    static const std::vector<uint8_t> bold =
        engine::FolderAssetSource(AERODASH_FUZZ_ASSET_DIR).Read("fonts/DejaVuSans-Bold.ttf");
    return bold;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::MemoryAssetSource fonts;
    fonts.Put("regular.ttf", {data, data + size});
    fonts.Put("bold.ttf", Bold());
    try {
        const engine::FontAtlas atlas(fonts, "regular.ttf", "bold.ttf");
        FUZZ_CHECK(atlas.Pixels().size() ==
                   static_cast<size_t>(atlas.Size().x) * static_cast<size_t>(atlas.Size().y));
        for (char32_t c : {U'A', U'é', U'…', U'\u4e2d'}) {
            const engine::Glyph& glyph = atlas.GlyphOf(engine::FontFace::Regular, 0, c);
            FUZZ_CHECK(glyph.uvTopLeft.x >= 0.0f && glyph.uvBottomRight.x <= 1.0f);
            FUZZ_CHECK(glyph.uvTopLeft.y >= 0.0f && glyph.uvBottomRight.y <= 1.0f);
        }
    } catch (const std::runtime_error&) {
    }
    return 0;
}
