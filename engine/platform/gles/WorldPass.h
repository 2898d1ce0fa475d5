#pragma once

#include <array>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/platform/gles/GlHandle.h"
#include "engine/render/Material.h"

namespace engine {

class Camera;
struct CameraMatrices;
class Light;
class Object;
class RenderSettings;
class Scene;
class MeshCache;
class TextureCache;
struct GpuMesh;
struct GpuTexture;

// Draws the 3D world as the main camera sees it. Every active mesh renderer whose mesh is
// not wholly out of view becomes one instance; each run of instances of the same material
// and mesh is one instanced draw call, its model matrices streamed through one buffer that
// is reused frame after frame. Runs are drawn nearest first, so that the depth test spares
// the fragments they hide (every world surface is opaque). A material is drawn by the shader
// variant for the maps it has, which fetches no other; every variant reads a main texture,
// the white one for a material without its own, so plain and textured materials share a
// variant (each variant a software GPU builds costs it a megabyte or more).
class WorldPass {
public:
    WorldPass(MeshCache& meshes, TextureCache& textures);

    // Builds the shader variant for the material's maps and puts the maps on the GPU now,
    // rather than on its first draw.
    void Prepare(const Material& material);
    // Clears the viewport to the camera's colour (black without a camera) and draws.
    void Draw(const Scene& scene, const Camera* camera, glm::ivec2 viewport);
    int DrawCalls() const { return m_drawCalls; }
    // Shader variants built so far.
    int Variants() const;

private:
    struct Instance {
        const Material* material;
        const GpuMesh* mesh;
        float depth;  // of its origin, along the camera's view
        glm::mat4 model;
    };
    struct Run {
        size_t first;
        size_t end;
        float depth;  // of its nearest instance
    };
    struct Uniforms {
        GLint view, projection, uvTransform, colour, emissionColour, specular;
        GLint towardsLight, lightColour, ambient, fogColour, fogRange;
    };
    // One bit per map besides the main texture: normal, occlusion, emission.
    static constexpr unsigned kVariantCount = 8;
    struct Variant {
        GlProgram program;
        Uniforms uniforms{};
        unsigned frame = 0;  // the last frame its view and look were set
    };

    // The textures a material's variant samples, each made on the GPU if it is not yet.
    struct Maps {
        const GpuTexture* main = nullptr;  // with the occlusion map in its alpha, if any
        const GpuTexture* normal = nullptr;
        const GpuTexture* emission = nullptr;
    };

    Variant& VariantFor(const Material& material);
    Maps MapsFor(const Material& material);
    void Collect(const Scene& scene, const CameraMatrices& camera);
    void OrderRuns();
    void SetLook(const Uniforms& uniforms, const glm::mat4& view);
    void BindMaterial(const Material& material, const Uniforms& uniforms);
    void UploadInstances();

    MeshCache& m_meshes;
    TextureCache& m_textures;
    std::array<Variant, kVariantCount> m_variants;
    unsigned m_frame = 0;
    GlSampler m_sampler;
    GlBuffer m_instanceBuffer;
    size_t m_instanceCapacity = 0;
    Material m_defaultMaterial;

    // Rebuilt every frame in place.
    std::vector<Instance> m_instances;
    std::vector<Run> m_runs;
    std::vector<glm::mat4> m_matrices;
    const Light* m_light = nullptr;
    const RenderSettings* m_settings = nullptr;
    int m_drawCalls = 0;
};

}  // namespace engine
