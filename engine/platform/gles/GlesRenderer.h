#pragma once

#include <cstddef>
#include <memory>

#include <glm/vec2.hpp>

#include "engine/core/EngineSystem.h"

namespace engine {

class Assets;
class Focus;

// Draws each frame with OpenGL ES 3.0: the world as the main camera sees it, then every
// canvas on top. GPU copies of meshes and textures are made when a scene starts (for
// everything it holds, shown or not) or when first drawn, kept while scenes use them and
// let go when a new scene no longer does. Once a scene runs, a frame allocates nothing.
class GlesRenderer final : public EngineSystem {
public:
    // Needs the context current. Reads the interface font's baked atlas ("fonts/interface":
    // its glyphs and image) and the slice borders of the asset
    // manifest; throws std::runtime_error naming what cannot be read.
    explicit GlesRenderer(const Assets& assets);
    ~GlesRenderer() override;

    // The drawable's size in pixels: the viewport and the interface's screen.
    void SetViewport(glm::ivec2 size);
    // The keyboard's and controller's focus, whose highlight is drawn over the interface.
    void ShowFocus(const Focus& focus) { m_focus = &focus; }

    void SceneStarted(Scene& scene) override;
    void Draw(Scene& scene) override;

    struct FrameStats {
        int worldDrawCalls = 0;
        int interfaceDrawCalls = 0;
        int worldShaders = 0;  // variants built, one per set of maps materials have
        size_t interfaceVertices = 0;
        size_t meshesOnGpu = 0;
        size_t texturesOnGpu = 0;
        size_t textureBytesOnGpu = 0;  // of those, every level uploaded
    };
    FrameStats LastFrame() const;

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
    glm::ivec2 m_viewport{1, 1};
    const Focus* m_focus = nullptr;
};

}  // namespace engine
