/*
 * Registers a player prefab and an enemy prefab for each aircraft listed in aircraft.json. An
 * aircraft's place in that list is its index in the paint keys and texture paths, so reordering
 * the list gives aircraft each other's paints. When a player prefab is called, it reads the scheme
 * in use, builds a material from it, and instantiates the model with that paint, its engine sound
 * and, if it has one, a turning propeller.
 */
#include "scenes/AircraftPrefabs.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"
#include "engine/store/Store.h"
#include "game/run/Propeller.h"
#include "game/state/AircraftInUse.h"
#include "scenes/Content.h"
#include "scenes/run/Combat.h"

namespace scenes {

namespace {

constexpr float kEngineVolume = 0.35f;
constexpr float kModelScale = 0.4f;
constexpr float kPropellerSpeed = 1440.0f;  // degrees a second: four turns

std::string ModelPath(const std::string& name) {
    return "models/aircraft/" + name;
}

// Every part that wears paint takes it (the glow of a jet's exhaust keeps its own look).
void Paint(engine::Object& object, const std::shared_ptr<engine::Material>& paint) {
    if (auto* renderer = object.GetComponent<engine::MeshRenderer>()) {
        // Swaps the material pointer and edits nothing, so the painted parts share one material. A
        // renderer without a material stays without one.
        if (renderer->material && renderer->material->name != "Exhaust") renderer->material = paint;
    }
    for (engine::Object* child : object.Children())
        Paint(*child, paint);
}

}  // namespace

std::vector<std::string> AircraftNames(engine::Assets& assets) {
    nlohmann::json content = LoadContent(assets, "aircraft");
    std::vector<std::string> names;
    const nlohmann::json& list = Require(content, "aircraft", "aircraft.json");
    // Checked before the loop because size() also answers for other JSON types: an empty object
    // would pass as a fleet of none.
    if (!list.is_array()) throw engine::AssetError("aircraft.json: \"aircraft\" is not a list");
    for (size_t i = 0; i < list.size(); ++i)
        names.push_back(AssetName(list[i], "name", "aircraft.json aircraft " + std::to_string(i)));
    return names;
}

std::shared_ptr<engine::Material> AircraftPaint(engine::Assets& assets, const std::string& name,
                                                std::shared_ptr<const engine::Texture> scheme) {
    const auto model = assets.LoadModel(ModelPath(name));
    // The material to repaint is found by the name "Paint", which the model has to use for its
    // other settings to carry over.
    const auto own = std::find_if(model->materials.begin(), model->materials.end(),
                                  [](const auto& material) { return material->name == "Paint"; });
    // Works on a copy, so the loaded model's own material keeps its texture and colour; a model
    // without "Paint" gets a default material.
    auto paint = own != model->materials.end() ? std::make_shared<engine::Material>(**own)
                                               : std::make_shared<engine::Material>();
    paint->mainTexture = std::move(scheme);
    // Overwrites the colour that came with the copy, so none of the model's own colour remains
    // beside the scheme.
    paint->colour = glm::vec4(1.0f);
    return paint;
}

engine::Object& InstantiateAircraft(engine::Scene& scene, engine::Object* parent,
                                    const std::string& name,
                                    const std::shared_ptr<engine::Material>& paint) {
    engine::Assets& assets = scene.GetEngine().GetAssets();
    engine::Object& root =
        engine::InstantiateModel(scene, *assets.LoadModel(ModelPath(name)), parent, name);
    // The models span about ten units; on the track the wings must read about as wide as
    // the collider the obstacles test, not half the corridor.
    root.GetTransform().SetLocalScale(glm::vec3(kModelScale));
    Paint(root, paint);
    // The "Propeller" child tells propeller aircraft from jets: its presence adds the spin here
    // and chooses the engine clip below, so renaming it in a model changes both.
    engine::Object* propeller = root.FindChild("Propeller");
    if (propeller) propeller->AddComponent<game::Propeller>().m_zSpeed = kPropellerSpeed;
    auto& sound = root.AddComponent<engine::AudioSource>();
    sound.SetClip(&assets.LoadClip(propeller ? "sounds/engine_prop" : "sounds/engine_jet"));
    sound.SetLoop(true);
    sound.SetGroup(engine::MixGroup::Engine);
    sound.SetVolume(kEngineVolume);
    sound.SetPlayOnStart(true);
    return root;
}

void RegisterAircraftPrefabs(engine::Assets& assets) {
    const std::vector<std::string> names = AircraftNames(assets);
    for (size_t n = 0; n < names.size(); ++n) {
        const std::string& name = names[n];
        const int index = static_cast<int>(n);
        // Captures the name and index by value because the prefab outlives this loop and the list
        // of names.
        engine::Prefab prefab = [name, index](engine::Scene& scene,
                                              engine::Object* parent) -> engine::Object& {
            engine::Engine& engine = scene.GetEngine();
            // Read at each instantiation, so a newly chosen scheme shows on the next aircraft
            // without registering again. The result is within 0 to 3, so index 2 with scheme 1
            // loads "Textures/2/1".
            const int scheme = game::ReadPaintSchemeInUse(engine, index);
            auto texture = engine.GetAssets().LoadTexture("Textures/" + std::to_string(index) +
                                                          "/" + std::to_string(scheme));
            return InstantiateAircraft(scene, parent, name,
                                       AircraftPaint(engine.GetAssets(), name, std::move(texture)));
        };
        // The registered name is a prefix plus the aircraft's name, the form that
        // FlownAircraftName looks up.
        assets.RegisterPrefab("Planes/InGame/Plane_" + name, std::move(prefab));
        assets.RegisterPrefab("Enemies/Enemy_" + name, EnemyPrefab(name, index));
    }
}

}  // namespace scenes
