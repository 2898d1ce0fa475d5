#include "engine/platform/gles/TextureCache.h"

#include <stb/stb_image.h>

#include <cstdint>
#include <memory>
#include <stdexcept>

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

TextureCache::TextureCache(std::filesystem::path root)
    : m_root(std::move(root)),
      m_white(OnePixel(255, 255, 255)),
      m_flatNormal(OnePixel(128, 128, 255)) {}

const GpuTexture& TextureCache::Get(std::string_view path) {
    if (auto it = m_textures.find(path); it != m_textures.end()) return it->second;
    std::string name(path);
    std::filesystem::path file = m_root / (name + ".png");
    int width = 0, height = 0, channels = 0;
    std::unique_ptr<uint8_t, void (*)(void*)> pixels(
        stbi_load(file.c_str(), &width, &height, &channels, 4), stbi_image_free);
    if (!pixels) {
        throw std::runtime_error("texture \"" + name + "\": cannot read " + file.string() + ": " +
                                 stbi_failure_reason());
    }
    return m_textures.emplace(std::move(name), Upload(pixels.get(), {width, height})).first->second;
}

void TextureCache::KeepOnly(const std::set<std::string, std::less<>>& keep) {
    std::erase_if(m_textures, [&](const auto& entry) { return !keep.contains(entry.first); });
}

}  // namespace engine
