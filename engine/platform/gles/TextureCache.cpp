#include "engine/platform/gles/TextureCache.h"

#include <cstdint>
#include <stdexcept>

#include "engine/assets/AssetError.h"
#include "engine/assets/AssetSource.h"
#include "engine/assets/ImageDecode.h"

namespace engine {

namespace {

GpuTexture Upload(const uint8_t* rgba, glm::ivec2 size) {
    GpuTexture gpu{MakeTexture(), size};
    glBindTexture(GL_TEXTURE_2D, gpu.texture.Get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glGenerateMipmap(GL_TEXTURE_2D);
    return gpu;
}

GpuTexture OnePixel(uint8_t r, uint8_t g, uint8_t b) {
    const uint8_t pixel[4] = {r, g, b, 255};
    return Upload(pixel, {1, 1});
}

}  // namespace

TextureCache::TextureCache(const AssetSource& source)
    : m_source(source), m_white(OnePixel(255, 255, 255)) {}

const GpuTexture& TextureCache::Get(std::string_view path) {
    if (auto it = m_textures.find(path); it != m_textures.end()) return it->second;
    std::string name(path);
    const std::string file = name + ".png";
    Pixels pixels;
    try {
        pixels = DecodePng(m_source.Read(file), m_source.Where(file));
    } catch (const AssetError& e) {
        throw std::runtime_error("texture \"" + name + "\": cannot read " + e.what());
    }
    return m_textures.emplace(std::move(name), Upload(pixels.rgba.data(), pixels.size))
        .first->second;
}

void TextureCache::KeepOnly(const std::set<std::string, std::less<>>& keep) {
    std::erase_if(m_textures, [&](const auto& entry) { return !keep.contains(entry.first); });
}

}  // namespace engine
