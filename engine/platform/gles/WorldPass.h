#pragma once

#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/platform/gles/GlHandle.h"
#include "engine/render/Material.h"

namespace engine {

class Camera;
class Light;
class Object;
class RenderSettings;
class Scene;
class MeshCache;
class TextureCache;
struct GpuMesh;

// Draws the 3D world as the main camera sees it. Every active mesh renderer becomes one
// instance; instances are sorted by material and mesh, and each run of the same material
// and mesh is one instanced draw call, its model matrices streamed through one buffer that
// is reused frame after frame.
class WorldPass {
public:
    WorldPass(MeshCache& meshes, TextureCache& textures);

    // Clears the viewport to the camera's colour (black without a camera) and draws.
    void Draw(const Scene& scene, const Camera* camera, glm::ivec2 viewport);
    int DrawCalls() const { return m_drawCalls; }

private:
    struct Instance {
        const Material* material;
        const GpuMesh* mesh;
        glm::mat4 model;
    };
    struct Uniforms {
        GLint view, projection, uvTransform, colour, emissionColour, glossiness;
        GLint towardsLight, lightColour, ambient, fogColour, fogRange;
    };

    void Collect(const Scene& scene);
    void SetLook(const glm::mat4& view);
    void BindMaterial(const Material& material);
    void UploadInstances();

    MeshCache& m_meshes;
    TextureCache& m_textures;
    GlProgram m_program;
    Uniforms m_uniforms{};
    GlSampler m_sampler;
    GlBuffer m_instanceBuffer;
    size_t m_instanceCapacity = 0;
    Material m_defaultMaterial;

    // Rebuilt every frame in place.
    std::vector<Instance> m_instances;
    std::vector<glm::mat4> m_matrices;
    const Light* m_light = nullptr;
    const RenderSettings* m_settings = nullptr;
    int m_drawCalls = 0;
};

}  // namespace engine
