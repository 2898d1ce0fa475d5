#include "scenes/AircraftPrefabs.h"

#include <string>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/store/Store.h"
#include "game/run/Propeller.h"
#include "game/state/Keys.h"
#include "scenes/Content.h"

namespace scenes {

namespace {

constexpr float kEngineVolume = 0.35f;
constexpr float kPropellerSpeed = 1440.0f;  // degrees a second: four turns

// The paint scheme in use goes on every part that wears paint (the glow of a jet's
// exhaust keeps its own look).
void Paint(engine::Object& object, const std::shared_ptr<engine::Material>& paint) {
    if (auto* renderer = object.GetComponent<engine::MeshRenderer>()) {
        if (renderer->material && renderer->material->name != "Exhaust") {
            auto material = std::make_shared<engine::Material>(*renderer->material);
            material->mainTexture = paint->mainTexture;
            material->colour = glm::vec4(1.0f);
            renderer->material = std::move(material);
        }
    }
    for (engine::Object* child : object.Children())
        Paint(*child, paint);
}

}  // namespace

void RegisterAircraftPrefabs(engine::Assets& assets) {
    nlohmann::json content = LoadContent(assets, "aircraft");
    const nlohmann::json& aircraft = Require(content, "aircraft", "aircraft");
    for (size_t n = 0; n < aircraft.size(); ++n) {
        std::string name = Require(aircraft[n], "name", "aircraft").get<std::string>();
        int index = static_cast<int>(n);
        engine::Prefab prefab = [name, index](engine::Scene& scene,
                                              engine::Object* parent) -> engine::Object& {
            engine::Engine& engine = scene.GetEngine();
            engine::Assets& assets = engine.GetAssets();
            auto model = assets.LoadModel("models/aircraft/" + name);
            engine::Object& root = engine::InstantiateModel(scene, *model, parent, name);
            int scheme = engine.GetStore().GetInt(game::keys::TexturePlane(index));
            auto paint = std::make_shared<engine::Material>();
            paint->mainTexture = assets.LoadTexture("Textures/" + std::to_string(index) + "/" +
                                                    std::to_string(scheme));
            Paint(root, paint);
            engine::Object* propeller = root.FindChild("Propeller");
            if (propeller) propeller->AddComponent<game::Propeller>().m_zSpeed = kPropellerSpeed;
            auto& sound = root.AddComponent<engine::AudioSource>();
            sound.SetClip(&assets.LoadClip(propeller ? "sounds/engine_prop" : "sounds/engine_jet"));
            sound.SetLoop(true);
            sound.SetVolume(kEngineVolume);
            sound.SetPlayOnStart(true);
            return root;
        };
        assets.RegisterPrefab("Planes/InGame/Plane_" + name, std::move(prefab));
    }
}

}  // namespace scenes
