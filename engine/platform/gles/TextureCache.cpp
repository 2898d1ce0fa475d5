/*
 * Loads textures on first use and keeps each under its shape and paths. The public getters only
 * choose a shape and pass on to Find, which decodes the PNG, merges in occlusion where asked,
 * uploads the result and stores it. The shape also decides the channels kept and whether mipmaps
 * are made, so one path asked for in two shapes is two textures. Uploading needs a current GL
 * context, already in the constructor.
 */
#include "engine/platform/gles/TextureCache.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/AssetError.h"
#include "engine/assets/AssetSource.h"
#include "engine/assets/HalfImage.h"
#include "engine/assets/ImageDecode.h"
#include "engine/assets/PixelChannels.h"

namespace engine {

namespace {

// Every level of the mipmap chain, each halved on the CPU: a software GL would compile a
// blit program to generate them, which costs more at start than the halving itself. Or only
// the image's own level, said before it goes up, so the GL keeps room for no other. A
// normal map keeps its red and green only.
GpuTexture Upload(Pixels image, bool xyOnly, bool mipmaps = true) {
    GpuTexture gpu{MakeTexture(), image.size};
    glBindTexture(GL_TEXTURE_2D, gpu.texture.Get());
    // Two-channel rows need not be a multiple of four bytes: at width 3 a row is 6 bytes, and GL's
    // default alignment would read it as 8.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // With level 0 declared the last, the texture is complete even under a filter that uses
    // mipmaps.
    if (!mipmaps) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    for (GLint level = 0;; ++level) {
        // Adds up the levels as they go up: a 4x4 image with mipmaps counts 64 + 16 + 4 = 84 bytes
        // in RGBA, or 42 with two channels.
        gpu.bytes += static_cast<size_t>(image.size.x) * static_cast<size_t>(image.size.y) *
                     (xyOnly ? 2u : 4u);
        if (xyOnly) {
            const std::vector<uint8_t> xy = FirstChannels(image, 2);
            glTexImage2D(GL_TEXTURE_2D, level, GL_RG8, image.size.x, image.size.y, 0, GL_RG,
                         GL_UNSIGNED_BYTE, xy.data());
        } else {
            glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, image.size.x, image.size.y, 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, image.rgba.data());
        }
        // The full chain ends at 1x1, a level GL needs for the texture to count as complete.
        if (!mipmaps || image.size == glm::ivec2(1)) break;
        image = HalfImage(image);
    }
    return gpu;
}

const Pixels kWhitePixel{{1, 1}, {255, 255, 255, 255}};
const Pixels kWhiteSquare{{2, 2}, std::vector<uint8_t>(2 * 2 * 4, 255)};

}  // namespace

TextureCache::TextureCache(const AssetSource& source)
    : m_source(source),
      m_white(Upload(kWhitePixel, false)),
      m_whiteMap(Upload(kWhiteSquare, false)) {}

const GpuTexture& TextureCache::Get(std::string_view path) {
    return Find({Shape::AsItIs, path, {}});
}

const GpuTexture& TextureCache::Interface(std::string_view path) {
    return Find({Shape::Interface, path, {}});
}

const GpuTexture& TextureCache::NormalMap(std::string_view path) {
    return Find({Shape::NormalXy, path, {}});
}

const GpuTexture& TextureCache::WithOcclusion(std::string_view mainPath,
                                              std::string_view occlusionPath) {
    return Find({Shape::WithOcclusion, mainPath, occlusionPath});
}

// The view only borrows its paths for the lookup. Nothing is stored until reading and decoding
// succeed, so a failed texture is tried again on the next call.
const GpuTexture& TextureCache::Find(const View& view) {
    if (auto it = m_textures.find(view); it != m_textures.end()) return it->second;
    auto read = [this](std::string_view path) {
        const std::string file = std::string(path) + ".png";
        try {
            return DecodePng(m_source.Read(file), m_source.Where(file));
        } catch (const AssetError& e) {
            throw std::runtime_error("texture \"" + std::string(path) + "\": cannot read " +
                                     e.what());
        }
    };
    Pixels pixels;
    if (view.shape != Shape::WithOcclusion) {
        pixels = read(view.path);
    } else {
        // Occlusion is read first because, when there is no main path, its size shapes the
        // all-white colour image that stands in.
        const Pixels occlusion = read(view.occlusionPath);
        Pixels colour = view.path.empty() ? Pixels{occlusion.size,
                                                   std::vector<uint8_t>(occlusion.rgba.size(), 255)}
                                          : read(view.path);
        pixels = WithAlphaFrom(std::move(colour), occlusion);
    }
    // The stored key needs its own strings, as the view's may not outlive the call.
    Key key{view.shape, std::string(view.path), std::string(view.occlusionPath)};
    return m_textures
        .emplace(std::move(key), Upload(std::move(pixels), view.shape == Shape::NormalXy,
                                        view.shape != Shape::Interface))
        .first->second;
}

// Counts the cached textures only, not the two white ones made in the constructor.
size_t TextureCache::Bytes() const {
    size_t bytes = 0;
    for (const auto& [key, texture] : m_textures)
        bytes += texture.bytes;
    return bytes;
}

// An entry made from two files goes as soon as either path is not in keep; an empty path is not
// looked up. References to a dropped texture end here.
void TextureCache::KeepOnly(const std::set<std::string, std::less<>>& keep) {
    std::erase_if(m_textures, [&](const auto& entry) {
        const Key& key = entry.first;
        return (!key.path.empty() && !keep.contains(key.path)) ||
               (!key.occlusionPath.empty() && !keep.contains(key.occlusionPath));
    });
}

}  // namespace engine
