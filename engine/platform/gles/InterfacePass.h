#pragma once

#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/platform/gles/GlHandle.h"
#include "engine/platform/gles/SliceTable.h"
#include "engine/platform/gles/UiBatcher.h"
#include "engine/ui/RectFrame.h"

namespace engine {

class Focus;
class FontAtlas;
class Image;
class Scene;
class Text;
class TextureCache;

// Draws every enabled canvas over the world: images and texts in tree order, later ones on
// top, and last the focus highlight, a frame round the focused control. All their triangles
// go into one vertex buffer that is refilled in place each frame, ordered by the batcher so
// that elements of one texture share a draw call wherever nothing between them overlaps.
class InterfacePass {
public:
    // Takes the atlas's pixels to the GPU (see FontAtlas::TakePixels).
    InterfacePass(TextureCache& textures, FontAtlas& font, SliceTable slices);

    void Draw(const Scene& scene, glm::ivec2 viewport, const Focus* focus = nullptr);
    int DrawCalls() const { return static_cast<int>(m_batcher.Batches().size()); }
    size_t VertexCount() const { return m_batcher.Ordered().size(); }

private:
    struct Element {
        const Image* image;
        const Text* text;
        RectFrame frame;
    };
    void Gather(const Scene& scene, glm::vec2 screen);
    void Build(glm::vec2 screen);
    void AppendHighlight(const Focus& focus);
    glm::vec4 TintOf(const Image& image) const;
    void Append(GLuint texture, const auto& appendTriangles);
    void Upload();

    TextureCache& m_textures;
    const FontAtlas& m_font;
    SliceTable m_slices;
    GlProgram m_program;
    GLint m_screenUniform = -1;
    GLint m_coverageUniform = -1;
    GlSampler m_sampler;
    GlTexture m_atlas;
    GlVertexArray m_vertexArray;
    GlBuffer m_vertexBuffer;
    size_t m_vertexCapacity = 0;

    // Rebuilt every frame in place.
    std::vector<Element> m_elements;
    std::vector<std::pair<const Image*, glm::vec4>> m_tints;  // buttons' target images
    UiBatcher m_batcher;
};

}  // namespace engine
