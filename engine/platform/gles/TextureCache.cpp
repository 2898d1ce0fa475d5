#include "engine/platform/gles/TextureCache.h"

#include <cstdint>
#include <stdexcept>

#include "engine/assets/AssetError.h"
#include "engine/assets/AssetSource.h"
#include "engine/assets/HalfImage.h"
#include "engine/assets/ImageDecode.h"

namespace engine {

namespace {

// Every level of the mipmap chain, each halved on the CPU: a software GL would compile a
// blit program to generate them, which costs more at start than the halving itself.
GpuTexture Upload(Pixels image) {
    GpuTexture gpu{MakeTexture(), image.size};
    glBindTexture(GL_TEXTURE_2D, gpu.texture.Get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (GLint level = 0;; ++level) {
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, image.size.x, image.size.y, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, image.rgba.data());
        if (image.size == glm::ivec2(1)) break;
        image = HalfImage(image);
    }
    return gpu;
}

}  // namespace

TextureCache::TextureCache(const AssetSource& source)
    : m_source(source), m_white(Upload({{1, 1}, {255, 255, 255, 255}})) {}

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
    return m_textures.emplace(std::move(name), Upload(std::move(pixels))).first->second;
}

void TextureCache::KeepOnly(const std::set<std::string, std::less<>>& keep) {
    std::erase_if(m_textures, [&](const auto& entry) { return !keep.contains(entry.first); });
}

}  // namespace engine
