// Textures: any bytes decode into a PNG's pixels of a texture's size or are refused.
#include "engine/assets/AssetError.h"
#include "engine/assets/ImageDecode.h"
#include "fuzz/Check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const engine::Pixels pixels = engine::DecodePng(fuzz::Bytes(data, size), "fuzz.png");
        FUZZ_CHECK(pixels.size.x > 0 && pixels.size.x <= engine::kMaxImageSide);
        FUZZ_CHECK(pixels.size.y > 0 && pixels.size.y <= engine::kMaxImageSide);
        FUZZ_CHECK(pixels.rgba.size() ==
                   static_cast<size_t>(pixels.size.x) * static_cast<size_t>(pixels.size.y) * 4);
    } catch (const engine::AssetError&) {
    }
    return 0;
}
