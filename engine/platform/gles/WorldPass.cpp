#include "engine/platform/gles/WorldPass.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/gles/CameraMatrices.h"
#include "engine/platform/gles/MeshCache.h"
#include "engine/platform/gles/OutsideView.h"
#include "engine/platform/gles/ShaderProgram.h"
#include "engine/platform/gles/TextureCache.h"
#include "engine/platform/gles/WorldShader.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

namespace engine {

namespace {

// Texture units of the material's maps (its occlusion rides in the main texture's alpha).
enum Unit : GLint { kMainUnit, kNormalUnit, kEmissionUnit };

// A scene without render settings: a neutral ambient and no fog.
constexpr glm::vec3 kPlainAmbient{0.4f};
constexpr float kNoFog = 1e30f;

// The maps a material's shader variant fetches besides the main texture, one bit each. An
// emission map under a black emission colour adds nothing, so it is not fetched.
unsigned MapsOf(const Material& m) {
    const bool glows = glm::vec3(m.emissionColour) != glm::vec3(0.0f);
    return (m.normalMap ? 1u : 0u) | (m.occlusionMap ? 2u : 0u) |
           (m.emissionMap && glows ? 4u : 0u);
}

// How shiny a surface is, from its glossiness: the specular's strength and exponent.
glm::vec2 SpecularOf(float glossiness) {
    return {0.5f * glossiness, std::exp2(10.0f * glossiness + 1.0f)};
}

GlProgram BuildVariant(unsigned maps) {
    std::string defines = "#version 300 es\n";
    std::string name = "world";
    for (const auto& [bit, map] :
         {std::pair{1u, "NORMAL_MAP"}, {2u, "OCCLUSION_MAP"}, {4u, "EMISSION_MAP"}}) {
        if (!(maps & bit)) continue;
        defines += std::string("#define ") + map + "\n";
        name += std::string(" ") + map;
    }
    return BuildProgram(name.c_str(), (defines + kWorldVertexBody).c_str(),
                        (defines + kWorldFragmentBody).c_str());
}

}  // namespace

WorldPass::WorldPass(MeshCache& meshes, TextureCache& textures)
    : m_meshes(meshes), m_textures(textures), m_instanceBuffer(MakeBuffer()) {
    GLuint sampler = 0;
    glGenSamplers(1, &sampler);
    m_sampler = GlSampler(sampler);
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Repeat, so that a scrolling offset (the sea) wraps round.
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

void WorldPass::Prepare(const Material& material) {
    VariantFor(material);
    MapsFor(material);
}

int WorldPass::Variants() const {
    return static_cast<int>(std::count_if(m_variants.begin(), m_variants.end(),
                                          [](const Variant& v) { return v.program.Get() != 0; }));
}

WorldPass::Variant& WorldPass::VariantFor(const Material& material) {
    const unsigned maps = MapsOf(material);
    Variant& variant = m_variants[maps];
    if (variant.program.Get() != 0) return variant;
    variant.program = BuildVariant(maps);
    GLuint p = variant.program.Get();
    auto at = [p](const char* name) { return glGetUniformLocation(p, name); };
    variant.uniforms = {at("u_view"),         at("u_projection"),     at("u_uvTransform"),
                        at("u_colour"),       at("u_emissionColour"), at("u_specular"),
                        at("u_towardsLight"), at("u_lightColour"),    at("u_ambient"),
                        at("u_fogColour"),    at("u_fogRange")};
    glUseProgram(p);
    glUniform1i(at("u_mainTexture"), kMainUnit);
    glUniform1i(at("u_normalMap"), kNormalUnit);
    glUniform1i(at("u_emissionMap"), kEmissionUnit);
    return variant;
}

namespace {

// The first enabled component of a class on an active object, in tree order.
template <class T>
const T* FirstEnabled(const Scene& scene) {
    for (const Component* component : scene.ActiveComponents<T>()) {
        if (component->Enabled()) return static_cast<const T*>(component);
    }
    return nullptr;
}

}  // namespace

void WorldPass::Collect(const Scene& scene, const CameraMatrices& camera) {
    const glm::mat4 clipFromWorld = camera.projection * camera.view;
    for (const Component* component : scene.ActiveComponents<MeshRenderer>()) {
        const auto* renderer = static_cast<const MeshRenderer*>(component);
        if (!renderer->Enabled() || !renderer->mesh) continue;
        const Material* material =
            renderer->material ? renderer->material.get() : &m_defaultMaterial;
        const glm::mat4& model = renderer->GetObject().GetTransform().WorldMatrix();
        // Uploaded even when out of view, so that coming into view costs no frame.
        const GpuMesh& mesh = m_meshes.Get(renderer->mesh);
        // Out of view, every corner would still go through the vertex stage.
        const Mesh& source = *renderer->mesh;
        if (OutsideView(clipFromWorld * model, source.boundsMin, source.boundsMax)) continue;
        // GL's camera looks down its -z.
        const float depth = -(camera.view * model[3]).z;
        m_instances.push_back({material, &mesh, depth, model});
    }
    m_light = FirstEnabled<Light>(scene);
    m_settings = FirstEnabled<RenderSettings>(scene);
}

void WorldPass::SetLook(const Uniforms& uniforms, const glm::mat4& view) {
    glm::vec3 towardsLight(0.0f, 0.0f, 1.0f);
    glm::vec3 lightColour(0.0f);
    if (m_light) {
        // The light shines along its object's z axis; the shader wants the way back to it.
        glm::vec3 shine = m_light->GetObject().GetTransform().Forward();
        towardsLight = glm::normalize(glm::mat3(view) * -shine);
        lightColour = m_light->colour * m_light->intensity;
    }
    glm::vec3 ambient = m_settings ? m_settings->ambient : kPlainAmbient;
    glm::vec3 fogColour = m_settings ? m_settings->fogColour : glm::vec3(0.0f);
    glm::vec2 fogRange =
        m_settings ? glm::vec2(m_settings->fogStart, m_settings->fogEnd) : glm::vec2(kNoFog);
    glUniform3fv(uniforms.towardsLight, 1, glm::value_ptr(towardsLight));
    glUniform3fv(uniforms.lightColour, 1, glm::value_ptr(lightColour));
    glUniform3fv(uniforms.ambient, 1, glm::value_ptr(ambient));
    glUniform3fv(uniforms.fogColour, 1, glm::value_ptr(fogColour));
    glUniform2fv(uniforms.fogRange, 1, glm::value_ptr(fogRange));
}

WorldPass::Maps WorldPass::MapsFor(const Material& material) {
    const unsigned fetched = MapsOf(material);
    auto path = [](const std::shared_ptr<const Texture>& t) {
        return t ? std::string_view(t->path) : std::string_view();
    };
    Maps maps;
    if (material.occlusionMap) {
        maps.main =
            &m_textures.WithOcclusion(path(material.mainTexture), material.occlusionMap->path);
    } else if (material.mainTexture) {
        maps.main = &m_textures.Get(material.mainTexture->path);
    } else {
        maps.main = &m_textures.WhiteMap();
    }
    if (material.normalMap) maps.normal = &m_textures.NormalMap(material.normalMap->path);
    // Made only once its glow shows: a material kept under a black emission colour never
    // needs it, and one whose glow comes on later has it made on that frame.
    if (fetched & 4u) maps.emission = &m_textures.Get(material.emissionMap->path);
    return maps;
}

void WorldPass::BindMaterial(const Material& material, const Uniforms& uniforms) {
    // Only the maps its variant samples.
    const Maps maps = MapsFor(material);
    auto bind = [](Unit unit, const GpuTexture* texture) {
        if (!texture) return;
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, texture->texture.Get());
    };
    bind(kMainUnit, maps.main);
    bind(kNormalUnit, maps.normal);
    bind(kEmissionUnit, maps.emission);
    // The main texture's scale and offset place every map, as the maps share one layout.
    glm::vec4 uvTransform(material.mainTextureScale, material.mainTextureOffset);
    glUniform4fv(uniforms.uvTransform, 1, glm::value_ptr(uvTransform));
    glUniform4fv(uniforms.colour, 1, glm::value_ptr(material.colour));
    glUniform3fv(uniforms.emissionColour, 1, glm::value_ptr(glm::vec3(material.emissionColour)));
    glUniform2fv(uniforms.specular, 1, glm::value_ptr(SpecularOf(material.glossiness)));
}

void WorldPass::UploadInstances() {
    m_matrices.clear();
    for (const Instance& instance : m_instances)
        m_matrices.push_back(instance.model);
    size_t bytes = m_matrices.size() * sizeof(glm::mat4);
    glBindBuffer(GL_ARRAY_BUFFER, m_instanceBuffer.Get());
    if (bytes > m_instanceCapacity) {
        m_instanceCapacity = std::max(bytes, 2 * m_instanceCapacity);
    }
    // Orphaning the old storage lets the driver keep drawing from it while we refill.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_instanceCapacity), nullptr,
                 GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), m_matrices.data());
}

void WorldPass::OrderRuns() {
    // Instances of a material and mesh together, nearest first; then the runs by their
    // nearest instance.
    std::sort(m_instances.begin(), m_instances.end(), [](const Instance& a, const Instance& b) {
        if (a.material != b.material) return a.material < b.material;
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        return a.depth < b.depth;
    });
    m_runs.clear();
    for (size_t first = 0; first < m_instances.size();) {
        size_t end = first + 1;
        while (end < m_instances.size() &&
               m_instances[end].material == m_instances[first].material &&
               m_instances[end].mesh == m_instances[first].mesh)
            ++end;
        m_runs.push_back({first, end, m_instances[first].depth});
        first = end;
    }
    std::sort(m_runs.begin(), m_runs.end(), [](const Run& a, const Run& b) {
        return a.depth != b.depth ? a.depth < b.depth : a.first < b.first;
    });
}

void WorldPass::Draw(const Scene& scene, const Camera* camera, glm::ivec2 viewport) {
    m_drawCalls = 0;
    ++m_frame;
    glm::vec4 clear = camera ? camera->clearColour : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!camera) return;

    CameraMatrices matrices =
        CameraMatricesOf(*camera, static_cast<float>(viewport.x) / static_cast<float>(viewport.y));
    m_instances.clear();
    Collect(scene, matrices);
    if (m_instances.empty()) return;
    OrderRuns();
    UploadInstances();

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    for (GLuint unit = kMainUnit; unit <= kEmissionUnit; ++unit)
        glBindSampler(unit, m_sampler.Get());

    const Variant* used = nullptr;
    const Material* bound = nullptr;
    for (const Run& run : m_runs) {
        const Instance& head = m_instances[run.first];
        Variant& variant = VariantFor(*head.material);
        if (&variant != used) {
            glUseProgram(variant.program.Get());
            if (variant.frame != m_frame) {
                const Uniforms& u = variant.uniforms;
                glUniformMatrix4fv(u.view, 1, GL_FALSE, glm::value_ptr(matrices.view));
                glUniformMatrix4fv(u.projection, 1, GL_FALSE, glm::value_ptr(matrices.projection));
                SetLook(u, matrices.view);
                variant.frame = m_frame;
            }
            used = &variant;
            bound = nullptr;
        }
        if (head.material != bound) {
            BindMaterial(*head.material, variant.uniforms);
            bound = head.material;
        }
        glBindVertexArray(head.mesh->vertexArray.Get());
        glBindBuffer(GL_ARRAY_BUFFER, m_instanceBuffer.Get());
        for (GLuint column = 0; column < 4; ++column) {
            uintptr_t offset = run.first * sizeof(glm::mat4) + column * sizeof(glm::vec4);
            glVertexAttribPointer(attribute::kModelMatrix + column, 4, GL_FLOAT, GL_FALSE,
                                  sizeof(glm::mat4), reinterpret_cast<const void*>(offset));
        }
        auto count = static_cast<GLsizei>(run.end - run.first);
        glDrawArraysInstanced(GL_TRIANGLES, 0, head.mesh->count, count);
        ++m_drawCalls;
    }
    glBindVertexArray(0);
    for (GLuint unit = kMainUnit; unit <= kEmissionUnit; ++unit)
        glBindSampler(unit, 0);
}

}  // namespace engine
