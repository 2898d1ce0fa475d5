#include "engine/assets/ImageDecode.h"

#include <algorithm>
#include <array>
#include <climits>
#include <memory>
#include <string_view>

#include "engine/assets/AssetError.h"

// stb_image compiled here, PNG only and private to this file, so the sanitizer and fuzz
// builds see inside the decoder and no other image format is ever parsed.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS engine::kMaxImageSide
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {

constexpr std::array<uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The image's size and its pixels of this many channels.
std::vector<uint8_t> Decode(std::span<const uint8_t> bytes, const std::string& where, int channels,
                            glm::ivec2& size) {
    const auto fail = [&](const std::string& what) { throw AssetError(where + ": " + what); };
    if (bytes.size() < kPngSignature.size() ||
        !std::equal(kPngSignature.begin(), kPngSignature.end(), bytes.begin())) {
        fail("not a PNG image");
    }
    if (bytes.size() > INT_MAX) fail("too large");
    // Whole chunks up to the end, and no empty image data, which stb_image would copy from
    // nowhere.
    for (size_t at = kPngSignature.size(); at < bytes.size();) {
        if (bytes.size() - at < 12) fail("not a readable PNG image: a chunk is cut short");
        const size_t length = static_cast<size_t>(bytes[at]) << 24 | bytes[at + 1] << 16 |
                              bytes[at + 2] << 8 | bytes[at + 3];
        if (length > bytes.size() - at - 12) {
            fail("not a readable PNG image: a chunk runs past the end");
        }
        const std::string_view type(reinterpret_cast<const char*>(&bytes[at + 4]), 4);
        if (type == "IEND") break;
        if (type == "IDAT" && length == 0) {
            fail("not a readable PNG image: an empty image data chunk");
        }
        at += 12 + length;
    }
    const int length = static_cast<int>(bytes.size());
    int inFile = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> decoded(
        stbi_load_from_memory(bytes.data(), length, &size.x, &size.y, &inFile, channels),
        stbi_image_free);
    if (!decoded) fail(std::string("not a readable PNG image: ") + stbi_failure_reason());
    return {decoded.get(), decoded.get() + static_cast<size_t>(size.x) *
                                               static_cast<size_t>(size.y) *
                                               static_cast<size_t>(channels)};
}

}  // namespace

Pixels DecodePng(std::span<const uint8_t> bytes, const std::string& where) {
    Pixels pixels;
    pixels.rgba = Decode(bytes, where, 4, pixels.size);
    return pixels;
}

Levels DecodePngLevels(std::span<const uint8_t> bytes, const std::string& where) {
    Levels image;
    image.levels = Decode(bytes, where, 1, image.size);
    return image;
}

}  // namespace engine
