/*
 * Joins the world and interface passes to the GPU caches they share. When a scene starts, its
 * object tree is walked once for everything it refers to; the caches first drop what is not on
 * that list and then load what is, so uploads happen before the first frame. Each frame then sets
 * the viewport, draws the world and lays the interface over it, and both passes keep counters that
 * can be read afterwards.
 */
#include "engine/platform/gles/GlesRenderer.h"

#include <set>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/platform/gles/Gl.h"

#include "engine/assets/Assets.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/gles/FontAtlas.h"
#include "engine/platform/gles/InterfacePass.h"
#include "engine/platform/gles/MeshCache.h"
#include "engine/platform/gles/TextureCache.h"
#include "engine/platform/gles/WorldPass.h"
#include "engine/render/MainCamera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"

namespace engine {

namespace {

// Everything a scene may draw, shown or not.
struct SceneReferences {
    std::vector<std::shared_ptr<const Mesh>> meshes;
    // Lets a mesh into the list above once, however many renderers share it; the raw pointers stay
    // valid because that list holds shared ownership.
    std::unordered_set<const Mesh*> meshSet;
    std::unordered_set<const Material*> materials;
    std::set<std::string, std::less<>> textures;  // every path, the materials' maps too
    std::set<std::string, std::less<>> images;    // the interface's

    // Goes depth first through the object and its children without asking whether anything is
    // enabled, so showing a hidden object later needs no upload in mid-game.
    void Walk(const Object& object) {
        for (const auto& component : object.Components()) {
            if (const auto* renderer = component->As<MeshRenderer>()) {
                if (renderer->mesh && meshSet.insert(renderer->mesh.get()).second) {
                    meshes.push_back(renderer->mesh);
                }
                if (const Material* m = renderer->material.get()) {
                    materials.insert(m);
                    for (const auto* texture : {m->mainTexture.get(), m->normalMap.get(),
                                                m->occlusionMap.get(), m->emissionMap.get()}) {
                        if (texture) textures.insert(texture->path);
                    }
                }
            } else if (const auto* image = component->As<Image>()) {
                // An image without a texture path is drawn with the plain white texture, so it
                // adds nothing to load.
                if (!image->Texture().empty()) {
                    textures.insert(image->Texture());
                    images.insert(image->Texture());
                }
            }
        }
        for (const Object* child : object.Children())
            Walk(*child);
    }
};

}  // namespace

// Members are built in the order declared and destroyed in reverse. The caches and the font must
// stay above the two passes, which are constructed from them.
struct GlesRenderer::Parts {
    explicit Parts(const Assets& assets)
        : textures(assets.Source()),
          font(FontAtlas::Interface(assets)),
          world(meshes, textures),
          interface(textures, font, SliceTable::Load(assets.Source())) {}

    MeshCache meshes;
    TextureCache textures;
    FontAtlas font;
    WorldPass world;
    InterfacePass interface;
};

GlesRenderer::GlesRenderer(const Assets& assets) : m_parts(std::make_unique<Parts>(assets)) {}

// Defined here because the unique_ptr needs the complete Parts type to delete it.
GlesRenderer::~GlesRenderer() = default;

void GlesRenderer::SetViewport(glm::ivec2 size) {
    // A size such as 1280x0 throws before anything is stored, so the last good viewport stays in
    // force.
    if (size.x <= 0 || size.y <= 0) {
        throw std::invalid_argument("viewport " + std::to_string(size.x) + "x" +
                                    std::to_string(size.y) + " is not positive on both sides");
    }
    m_viewport = size;
}

void GlesRenderer::SceneStarted(Scene& scene) {
    SceneReferences used;
    for (const Object* root : scene.Roots())
        used.Walk(*root);
    // Trimming comes before loading, so the old scene's resources need not sit in memory beside
    // the new one's, while those both scenes use stay uploaded.
    m_parts->meshes.KeepOnly(used.meshSet);
    m_parts->textures.KeepOnly(used.textures);
    for (const auto& mesh : used.meshes)
        m_parts->meshes.Get(mesh);
    // Each material's maps go up in the shapes its shader reads (see WorldPass).
    for (const std::string& path : used.images)
        m_parts->textures.Interface(path);
    for (const Material* material : used.materials)
        m_parts->world.Prepare(*material);
}

void GlesRenderer::Draw(Scene& scene) {
    glViewport(0, 0, m_viewport.x, m_viewport.y);
    // The world goes first because the interface blends with the colours already in the frame and
    // ignores depth.
    m_parts->world.Draw(scene, MainCamera(scene), m_viewport);
    m_parts->interface.Draw(scene, m_viewport, m_focus);
}

GlesRenderer::FrameStats GlesRenderer::LastFrame() const {
    // Values are matched to the fields of FrameStats by position, so both orders must change
    // together.
    return {m_parts->world.DrawCalls(), m_parts->interface.DrawCalls(),
            m_parts->world.Variants(),  m_parts->interface.VertexCount(),
            m_parts->meshes.Count(),    m_parts->textures.Count(),
            m_parts->textures.Bytes()};
}

}  // namespace engine
