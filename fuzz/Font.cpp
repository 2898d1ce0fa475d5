// The font's glyph file: any bytes read into glyphs that all lie inside the atlas image, or
// are refused naming the file.
#include <cmath>

#include "engine/assets/AssetError.h"
#include "engine/platform/gles/FontGlyphs.h"
#include "fuzz/Check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const engine::FontGlyphs font(fuzz::Bytes(data, size), "interface.glyphs");
        const glm::ivec2 image = font.ImageSize();
        FUZZ_CHECK(image.x >= 1 && image.y >= 1);
        for (engine::FontFace face : {engine::FontFace::Regular, engine::FontFace::Bold}) {
            FUZZ_CHECK(std::isfinite(font.Ascent(face)) && font.LineHeight(face) > 0.0f);
            // The largest type and beyond picks the last bucket; any size picks one.
            for (float pixels : {0.0f, 17.0f, 1e9f}) {
                const int bucket = font.BucketFor(pixels);
                FUZZ_CHECK(font.BucketSize(bucket) > 0.0f);
                for (char32_t c : {U' ', U'?', U'A', U'é', U'…', U'\u4e2d', U'\U0010FFFF'}) {
                    const engine::Glyph& glyph = font.GlyphOf(face, bucket, c);
                    FUZZ_CHECK(glyph.uvTopLeft.x >= 0.0f && glyph.uvBottomRight.x <= 1.0f);
                    FUZZ_CHECK(glyph.uvTopLeft.y >= 0.0f && glyph.uvBottomRight.y <= 1.0f);
                    FUZZ_CHECK(glyph.uvTopLeft.x <= glyph.uvBottomRight.x &&
                               glyph.uvTopLeft.y <= glyph.uvBottomRight.y);
                    FUZZ_CHECK(glyph.min.x <= glyph.max.x && glyph.min.y <= glyph.max.y);
                    FUZZ_CHECK(std::isfinite(glyph.advance));
                }
            }
        }
    } catch (const engine::AssetError&) {
    }
    return 0;
}
