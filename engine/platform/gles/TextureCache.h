#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>

#include <glm/vec2.hpp>

#include "engine/platform/gles/GlHandle.h"

namespace engine {

struct GpuTexture {
    GlTexture texture;
    glm::ivec2 size{0};
    size_t bytes = 0;  // of every level uploaded
};

class AssetSource;

// The textures of the asset source on the GPU, by asset path ("ui/button" is the file
// ui/button.png), each read and uploaded once; plus white stand-ins for an image and for a
// surface without a texture. A surface's maps go up with their mipmaps, in the shapes its
// shader reads, so that a software GPU fetches fewer and smaller texels per fragment. An
// interface image goes up at its own size only: the interface never samples a smaller level.
class TextureCache {
public:
    explicit TextureCache(const AssetSource& source);

    // Each throws std::runtime_error naming the path, the file and why it cannot be read.
    // The image as it is, with its mipmaps.
    const GpuTexture& Get(std::string_view path);
    // The image as it is, without mipmaps.
    const GpuTexture& Interface(std::string_view path);
    // A normal map's x and y only (two channels); the shader rebuilds z, which points out
    // of the surface.
    const GpuTexture& NormalMap(std::string_view path);
    // The main map's colour (white without one: an empty path) with the occlusion map's red
    // as its alpha, at the main map's size.
    const GpuTexture& WithOcclusion(std::string_view mainPath, std::string_view occlusionPath);
    // Drops every texture made from a path that is not kept.
    void KeepOnly(const std::set<std::string, std::less<>>& keep);
    size_t Count() const { return m_textures.size(); }
    // Of every texture made from a path.
    size_t Bytes() const;

    // White, for an image without a texture: one level, like the interface's images.
    const GpuTexture& White() const { return m_white; }
    // White, for a surface without a main map: 2x2 with its 1x1 level, mipmapped like the
    // world's other maps, so that a software GPU draws it with the shader it compiled for
    // them rather than compiling one more for a texture of a single level.
    const GpuTexture& WhiteMap() const { return m_whiteMap; }

private:
    enum class Shape { AsItIs, Interface, NormalXy, WithOcclusion };
    // What a texture is made from. Found by views, so that a frame allocates nothing.
    struct Key {
        Shape shape;
        std::string path;
        std::string occlusionPath;
    };
    struct View {
        Shape shape;
        std::string_view path;
        std::string_view occlusionPath;
    };
    struct KeyOrder {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return std::tuple<Shape, std::string_view, std::string_view>(a.shape, a.path,
                                                                         a.occlusionPath) <
                   std::tuple<Shape, std::string_view, std::string_view>(b.shape, b.path,
                                                                         b.occlusionPath);
        }
    };

    const GpuTexture& Find(const View& view);

    const AssetSource& m_source;
    std::map<Key, GpuTexture, KeyOrder> m_textures;
    GpuTexture m_white;
    GpuTexture m_whiteMap;
};

}  // namespace engine
