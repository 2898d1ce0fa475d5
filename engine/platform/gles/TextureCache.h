#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/platform/gles/GlHandle.h"

namespace engine {

struct GpuTexture {
    GlTexture texture;
    glm::ivec2 size{0};
};

class AssetSource;

// The textures of the asset source on the GPU, by asset path ("ui/button" is the file
// ui/button.png), each read and uploaded once with its mipmaps; plus a white 1x1 stand-in for
// an image without a texture.
class TextureCache {
public:
    explicit TextureCache(const AssetSource& source);

    // Throws std::runtime_error naming the path, the file and why it cannot be read.
    const GpuTexture& Get(std::string_view path);
    // Drops every texture whose path is not kept.
    void KeepOnly(const std::set<std::string, std::less<>>& keep);
    size_t Count() const { return m_textures.size(); }

    const GpuTexture& White() const { return m_white; }

private:
    const AssetSource& m_source;
    std::map<std::string, GpuTexture, std::less<>> m_textures;
    GpuTexture m_white;
};

}  // namespace engine
