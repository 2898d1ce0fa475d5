/*
 * Builds a small scene around the map-style behaviour and lets a test see which style it applied.
 * A test writes its choices to the store and calls Load, which builds the scene again through
 * Build and runs one frame; it then reads the materials, sun, camera and fog. The materials and
 * the texture lists belong to the fixture and not to the scene, so they carry over from one Load
 * to the next. That makes a style recognisable by comparing texture pointers.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "engine/store/MemoryStore.h"
#include "game/run/EnvironmentStyle.h"
#include "tests/support/TestEngine.h"

namespace run_looks {

constexpr glm::vec4 kWater{0.35f, 0.6f, 0.95f, 1.0f};
constexpr float kSunYaw = 40.0f;
constexpr float kSunRoll = 5.0f;
// The sun starts with this colour, while the other two go into the table of daytime sky tints.
// They all differ, so a test can tell which one was applied.
constexpr glm::vec3 kDaylight{1.0f, 0.9f, 0.8f};
constexpr glm::vec3 kDusk{0.8f, 0.5f, 0.4f};
constexpr glm::vec3 kNight{0.2f, 0.3f, 0.4f};

// Each style's sky and ambient, told apart by style.
inline glm::vec3 SkyOf(int style) {
    // Only red changes with the style, so style 3 gives (0.3, 0.5, 0.9).
    return glm::vec3(0.1f * static_cast<float>(style), 0.5f, 0.9f);
}
inline glm::vec3 AmbientOf(int style) {
    // Here green carries the style, in steps of 0.05: style 4 gives 0.2.
    return glm::vec3(0.3f, 0.05f * static_cast<float>(style), 0.2f);
}

// One texture list per map-style field, entry s named after its list and style.
inline game::EnvironmentStyle::StyleTextures Textures(const std::string& list, int styles) {
    game::EnvironmentStyle::StyleTextures textures;
    for (int s = 0; s < styles; ++s)
        textures.push_back(
            std::make_shared<engine::Texture>(engine::Texture{list + "/" + std::to_string(s)}));
    return textures;
}

// A run's scenery dressing: the three shared materials, which outlive every run as assets
// do, and a scene with the map-style behaviour and the sun. Each Load builds the scene anew,
// as the next run would, with what the store holds then.
class LooksScene {
public:
    using Tweak = std::function<void(game::EnvironmentStyle&)>;

    // The build callback captures this, so the fixture has to stay at one address for as long as
    // the engine may load a scene. The tweak is kept and runs again on each build.
    explicit LooksScene(int styles = 5, Tweak tweak = {}, uint32_t seed = 1)
        : m_styles(styles),
          m_tweak(std::move(tweak)),
          m_test([this](engine::Scene& s) { Build(s); }, engine::EngineServices{.store = &m_store},
                 seed) {}

    engine::Store& Store() { return m_store; }
    engine::Engine& Engine() { return m_test.Engine(); }
    // Store values have to be set before this call to count for the new scene. References taken
    // from Sun, Camera or Fog belong to the scene they were found in, so fetch them again
    // afterwards.
    void Load(float frameTime = 1.0f / 60.0f) {
        m_test.Engine().LoadScene("Test");
        m_test.Frame(frameTime);
    }
    void Frames(int n, float frameTime) { m_test.Frames(n, frameTime); }

    // The style whose textures the materials wear, -1 when they wear no single style's.
    int Style() const {
        // A mixture, such as the ground of style 2 with the wall of style 3, matches no index and
        // falls through to -1.
        for (int s = 0; s < m_styles; ++s) {
            if (Wears(s)) return s;
        }
        return -1;
    }
    // The index is not checked: it must lie from 0 up to the number of styles, exclusive.
    bool Wears(int s) const;

    engine::Light& Sun() { return *m_test.Scene().Find("Sun")->GetComponent<engine::Light>(); }
    engine::Camera& Camera() {
        return *m_test.Scene().Find("Camera")->GetComponent<engine::Camera>();
    }
    engine::RenderSettings& Fog() {
        return *m_test.Scene().Find("Camera")->GetComponent<engine::RenderSettings>();
    }

    // Build hands these same pointers to each new scene, so whatever one run writes to a material
    // is still there when the next one starts.
    std::shared_ptr<engine::Material> ground = std::make_shared<engine::Material>();
    std::shared_ptr<engine::Material> wall = std::make_shared<engine::Material>();
    std::shared_ptr<engine::Material> environment = std::make_shared<engine::Material>();

private:
    void Build(engine::Scene& s);

    // Declared ahead of the texture lists because their initialisers read it, and members are
    // initialised in the order of declaration.
    const int m_styles;
    Tweak m_tweak;
    engine::MemoryStore m_store;
    // One set of textures for the whole test, as the asset folder holds them.
    game::EnvironmentStyle::StyleTextures m_groundAlbedo = Textures("ground_albedo", m_styles);
    game::EnvironmentStyle::StyleTextures m_groundNormal = Textures("ground_normal", m_styles);
    game::EnvironmentStyle::StyleTextures m_groundOcclusion =
        Textures("ground_occlusion", m_styles);
    game::EnvironmentStyle::StyleTextures m_groundEmissive = Textures("ground_emissive", m_styles);
    game::EnvironmentStyle::StyleTextures m_wallAlbedo = Textures("wall_albedo", m_styles);
    game::EnvironmentStyle::StyleTextures m_wallNormal = Textures("wall_normal", m_styles);
    game::EnvironmentStyle::StyleTextures m_wallOcclusion = Textures("wall_occlusion", m_styles);
    game::EnvironmentStyle::StyleTextures m_environmentAlbedo = Textures("env_albedo", m_styles);
    game::EnvironmentStyle::StyleTextures m_environmentNormal = Textures("env_normal", m_styles);
    game::EnvironmentStyle::StyleTextures m_environmentOcclusion =
        Textures("env_occlusion", m_styles);
    // Last, so that the store, the tweak, the materials and the textures exist before the engine
    // can call Build, and are destroyed only after it.
    testing_support::TestEngine m_test;
};

inline bool LooksScene::Wears(int s) const {
    const auto i = static_cast<size_t>(s);
    // Shared pointers compare by address, so an equal name on another texture would not match. All
    // ten maps must agree, and one left over from an earlier style makes the result false. Only
    // the ground has an emissive list to compare.
    return ground->mainTexture == m_groundAlbedo[i] && ground->normalMap == m_groundNormal[i] &&
           ground->occlusionMap == m_groundOcclusion[i] &&
           ground->emissionMap == m_groundEmissive[i] && wall->mainTexture == m_wallAlbedo[i] &&
           wall->normalMap == m_wallNormal[i] && wall->occlusionMap == m_wallOcclusion[i] &&
           environment->mainTexture == m_environmentAlbedo[i] &&
           environment->normalMap == m_environmentNormal[i] &&
           environment->occlusionMap == m_environmentOcclusion[i];
}

inline void LooksScene::Build(engine::Scene& s) {
    engine::Object& sun = s.CreateObject("Sun");
    sun.GetTransform().SetEulerAngles({30.0f, kSunYaw, kSunRoll});
    auto& light = sun.AddComponent<engine::Light>();
    light.colour = kDaylight;
    engine::Object& camera = s.CreateObject("Camera");

    auto& style = s.CreateObject("Environment").AddComponent<game::EnvironmentStyle>();
    style.m_ground = ground;
    style.m_wall = wall;
    style.m_environment = environment;
    style.m_groundAlbedo = m_groundAlbedo;
    style.m_groundNormal = m_groundNormal;
    style.m_groundOcclusion = m_groundOcclusion;
    style.m_groundEmissive = m_groundEmissive;
    style.m_wallAlbedo = m_wallAlbedo;
    style.m_wallNormal = m_wallNormal;
    style.m_wallOcclusion = m_wallOcclusion;
    style.m_environmentAlbedo = m_environmentAlbedo;
    style.m_environmentNormal = m_environmentNormal;
    style.m_environmentOcclusion = m_environmentOcclusion;
    style.m_waterColor = kWater;
    style.m_sun = &light;
    // The colour lists get one entry per style, which keeps them as long as the texture lists and
    // lets one index serve them all.
    for (int i = 0; i < m_styles; ++i) {
        style.m_skyColour.push_back(SkyOf(i));
        style.m_ambientColour.push_back(AmbientOf(i));
    }
    style.m_daytimeSkyTint = {kDusk, glm::vec3(1.0f), kNight};
    style.m_sky = camera.AddComponent<engine::Camera>();
    style.m_fog = camera.AddComponent<engine::RenderSettings>();
    // Runs last so that a test can override anything set above. The check is needed because
    // calling an empty std::function throws.
    if (m_tweak) m_tweak(style);
}

}  // namespace run_looks
