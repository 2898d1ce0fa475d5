/*
 * Draws all canvases in one pass, rebuilding their triangles every frame. Enabled images and texts
 * are gathered in tree order with the tints of their buttons, turned into vertices piece by piece,
 * each labelled with its texture, and closed into batches that go up in one buffer and are drawn
 * in turn. The focus highlight is added last so that it lies on top. Batches and vertices may be
 * read only after the batcher has finished. One shader serves images and text, with a uniform
 * telling it when the texture is the font atlas.
 */
#include "engine/platform/gles/InterfacePass.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/gles/FontAtlas.h"
#include "engine/platform/gles/ImageGeometry.h"
#include "engine/platform/gles/InterfaceShader.h"
#include "engine/platform/gles/ShaderProgram.h"
#include "engine/platform/gles/TextGeometry.h"
#include "engine/platform/gles/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Focus.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTree.h"

namespace engine {

namespace {

GlTexture UploadAtlas(FontAtlas& font) {
    // Coverage is the only channel, a byte a pixel on the GPU as in memory; the shader reads
    // it as white with that alpha.
    const std::vector<uint8_t> coverage = font.TakePixels();
    GlTexture atlas = MakeTexture();
    glBindTexture(GL_TEXTURE_2D, atlas.Get());
    // Rows are packed with one byte a pixel. Under GL's default alignment of 4, an atlas 1022 wide
    // would be read as if each row took 1024 bytes, slanting the image.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font.Size().x, font.Size().y, 0, GL_RED, GL_UNSIGNED_BYTE,
                 coverage.data());
    // Only level 0 is supplied, so the texture is declared to end there and counts as complete
    // under any minifying filter.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    return atlas;
}

}  // namespace

InterfacePass::InterfacePass(TextureCache& textures, FontAtlas& font, SliceTable slices)
    : m_textures(textures),
      m_font(font),
      m_slices(std::move(slices)),
      m_program(BuildProgram("interface", kInterfaceVertexShader, kInterfaceFragmentShader)),
      m_atlas(UploadAtlas(font)),
      m_vertexArray(MakeVertexArray()),
      m_vertexBuffer(MakeBuffer()) {
    // glUniform1i writes to the program in use, so this must come before the texture unit is set.
    // That value stays with the program and is not repeated in each frame.
    glUseProgram(m_program.Get());
    m_screenUniform = glGetUniformLocation(m_program.Get(), "u_screen");
    m_coverageUniform = glGetUniformLocation(m_program.Get(), "u_coverage");
    glUniform1i(glGetUniformLocation(m_program.Get(), "u_texture"), 0);

    // While bound, a sampler object overrides a texture's own filtering and wrapping, so the
    // interface gets its settings without changing textures in the shared cache.
    GLuint sampler = 0;
    glGenSamplers(1, &sampler);
    m_sampler = GlSampler(sampler);
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Clamping keeps linear filtering at a quad's edge from blending in the texture's opposite
    // side.
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    glBindVertexArray(m_vertexArray.Get());
    // Each attribute pointer records the buffer bound at the time of the call, so this comes
    // first. Later uploads refill the same buffer name, which keeps the recorded layout valid.
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer.Get());
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<const void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<const void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    // Normalised, so a byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex),
                          reinterpret_cast<const void*>(offsetof(UiVertex, colour)));
    glBindVertexArray(0);
}

void InterfacePass::Gather(const Scene& scene, glm::vec2 screen) {
    // Clearing keeps the vectors' capacity, so frames of similar size do not allocate again.
    m_elements.clear();
    m_tints.clear();
    ForEachInterfaceObject(scene, screen, [&](Object& object, const RectFrame& frame) {
        const auto* image = object.GetComponent<Image>();
        const auto* text = object.GetComponent<Text>();
        // A disabled component counts as absent, and an object left with neither adds no element.
        if (image && !image->Enabled()) image = nullptr;
        if (text && !text->Enabled()) text = nullptr;
        if (image || text) m_elements.push_back({image, text, frame});
        const auto* button = object.GetComponent<Button>();
        if (button && button->Enabled()) {
            // The tint is stored under the image it applies to, which may sit on another object
            // visited earlier or later. Tints are therefore looked up only once gathering is over.
            if (const Image* target = button->TargetImage())
                m_tints.emplace_back(target, button->Tint());
        }
    });
}

// An image no button targets gets white, which leaves its colour unchanged when multiplied. If
// several buttons share an image, the first one gathered wins.
glm::vec4 InterfacePass::TintOf(const Image& image) const {
    auto it = std::find_if(m_tints.begin(), m_tints.end(),
                           [&](const auto& tint) { return tint.first == &image; });
    return it == m_tints.end() ? glm::vec4(1.0f) : it->second;
}

// The callback must add its vertices before the piece is ended, since ending it ties them to the
// texture.
void InterfacePass::Append(GLuint texture, const auto& appendTriangles) {
    appendTriangles(m_batcher.Vertices());
    m_batcher.EndPiece(texture);
}

void InterfacePass::Build(glm::vec2 screen) {
    m_batcher.Begin(screen);
    for (const Element& element : m_elements) {
        if (const Image* image = element.image) {
            const std::string& path = image->Texture();
            // White stands in when there is no path, so the image shows as a plain area of its own
            // colour.
            const GpuTexture& texture =
                path.empty() ? m_textures.White() : m_textures.Interface(path);
            glm::vec4 colour = image->Colour() * TintOf(*image);
            Append(texture.texture.Get(), [&](std::vector<UiVertex>& out) {
                AppendImage(out, *image, element.frame, colour,
                            path.empty() ? SliceBorder{} : m_slices.Of(path), texture.size);
            });
        }
        // On an object with both, the text is appended after the image and so lies over it.
        if (const Text* text = element.text) {
            Append(m_atlas.Get(), [&](std::vector<UiVertex>& out) {
                AppendText(out, *text, element.frame, m_font.Glyphs());
            });
        }
    }
}

void InterfacePass::AppendHighlight(const Focus& focus) {
    // A gold frame just outside the control, in canvas units, so it scales with the screen.
    constexpr float kGap = 6.0f;
    constexpr float kWidth = 10.0f;
    // For a control from (0, 0) to (100, 40), the frame's inner edge runs from (-6, -6) to (106,
    // 46) and its outer edge from (-16, -16) to (116, 56).
    const RectFrame& frame = focus.Frame();
    const glm::vec2 inner0 = frame.min - kGap, inner1 = frame.max + kGap;
    const glm::vec2 outer0 = inner0 - kWidth, outer1 = inner1 + kWidth;
    const auto colour = ColourBytes({1.0f, 0.82f, 0.15f, 1.0f});
    Append(m_textures.White().texture.Get(), [&](std::vector<UiVertex>& out) {
        auto bar = [&](glm::vec2 lo, glm::vec2 hi) {
            AppendQuad(out, frame, lo, hi, {0.0f, 0.0f}, {1.0f, 1.0f}, colour);
        };
        // The bottom and top bars take the corners and the side bars fit between them, so no spot
        // is covered twice.
        bar(outer0, {outer1.x, inner0.y});                // bottom
        bar({outer0.x, inner1.y}, outer1);                // top
        bar({outer0.x, inner0.y}, {inner0.x, inner1.y});  // left
        bar({inner1.x, inner0.y}, {outer1.x, inner1.y});  // right
    });
}

void InterfacePass::Upload() {
    const std::vector<UiVertex>& vertices = m_batcher.Ordered();
    size_t bytes = vertices.size() * sizeof(UiVertex);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer.Get());
    // Capacity is in bytes and never shrinks. From 1000, a need of 1100 grows it to 2000 and a
    // need of 5000 to 5000, so a slowly growing interface seldom enlarges the buffer.
    if (bytes > m_vertexCapacity) m_vertexCapacity = std::max(bytes, 2 * m_vertexCapacity);
    // Orphaning the old storage lets the driver keep drawing from it while we refill.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_vertexCapacity), nullptr,
                 GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
}

void InterfacePass::Draw(const Scene& scene, glm::ivec2 viewport, const Focus* focus) {
    glm::vec2 screen(viewport);
    Gather(scene, screen);
    Build(screen);
    // There is no focus until one has been handed to the renderer, hence the null check.
    if (focus && focus->Shown()) AppendHighlight(*focus);
    m_batcher.Finish();
    // With nothing to draw, the pass leaves before touching depth, blend or program state.
    if (m_batcher.Batches().empty()) return;
    Upload();

    // Order alone decides what covers what here, so depth is neither tested nor written.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque frame stays opaque: drawing alpha 0.5 over 1
    // gives 0.5 + 1 x 0.5 = 1. With the colour factors it would drop to 0.75, and a browser could
    // let the page show through.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(m_program.Get());
    glUniform2f(m_screenUniform, screen.x, screen.y);
    glActiveTexture(GL_TEXTURE0);
    glBindSampler(0, m_sampler.Get());
    glBindVertexArray(m_vertexArray.Get());
    bool coverage = false;
    // The uniform still holds whatever the last frame ended with, so it is reset to agree with the
    // local flag.
    glUniform1i(m_coverageUniform, 0);
    for (const UiBatcher::Batch& batch : m_batcher.Batches()) {
        // The uniform is written only when drawing passes between the atlas and other textures,
        // not for each batch.
        if ((batch.texture == m_atlas.Get()) != coverage) {
            coverage = !coverage;
            glUniform1i(m_coverageUniform, coverage ? 1 : 0);
        }
        glBindTexture(GL_TEXTURE_2D, batch.texture);
        glDrawArrays(GL_TRIANGLES, batch.first, batch.count);
    }
    glBindVertexArray(0);
    // A sampler left on unit 0 would override the settings of textures drawn there by other code.
    glBindSampler(0, 0);
    // Clearing the depth buffer obeys this mask, so leaving it off would keep old depths into the
    // next frame.
    glDepthMask(GL_TRUE);
}

}  // namespace engine
