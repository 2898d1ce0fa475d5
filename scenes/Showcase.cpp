/*
 * Builds a scene with one painted model of every aircraft in the content, each under its own
 * inactive holder on a shared stand. It parses the content and loads the assets through the menu's
 * own functions, then sets up camera, light and fog before filling the stand. AricraftsPictures
 * receives the holders, materials and textures as three lists.
 */
#include "scenes/Showcase.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "game/menu/AricraftsPictures.h"
#include "scenes/Content.h"
#include "scenes/menu/MenuScene.h"

namespace scenes {

void BuildShowcase(engine::Scene& scene) {
    engine::Assets& assets = scene.GetEngine().GetAssets();
    const menu::MenuContent content =
        menu::ParseMenuContent(LoadContent(assets, "aircraft"), LoadContent(assets, "menu"),
                               LoadContent(assets, "map_styles"));
    const menu::MenuAssets loaded = menu::LoadMenuAssets(assets, content);

    // The hangar's own view of its stand, against the hangar screen's colour.
    engine::Object& view = scene.CreateObject("Main Camera");
    view.GetTransform().SetLocalPosition(content.views.hangar);
    view.GetTransform().SetLocalEulerAngles(content.views.rotation);
    auto& camera = view.AddComponent<engine::Camera>();
    camera.main = true;
    camera.fieldOfView = content.views.fieldOfView;
    camera.clearColour = content.views.background.at("HangarMenu");
    engine::Object& sun = scene.CreateObject("Sun");
    sun.GetTransform().SetLocalEulerAngles({40.0f, 30.0f, 0.0f});
    sun.AddComponent<engine::Light>();
    auto& settings = scene.CreateObject("RenderSettings").AddComponent<engine::RenderSettings>();
    settings.fogStart = 900.0f;
    settings.fogEnd = 1000.0f;

    engine::Object& stand = scene.CreateObject("Stand");
    auto& pictures = stand.AddComponent<game::AricraftsPictures>();
    // Models and paint schemes are matched to the aircraft by the index n, and at throws if either
    // list is shorter than the content's.
    for (size_t n = 0; n < content.aircraft.size(); ++n) {
        const std::string& name = content.aircraft[n].name;
        engine::Object& holder = scene.CreateObject("Showcase_" + name, &stand);
        holder.SetActive(false);
        const engine::Model& model = *loaded.models.at(n);
        engine::Object& shown = engine::InstantiateModel(scene, model, &holder, name);
        pictures.m_planes.emplace_back(holder);
        pictures.materials.push_back(menu::PaintAircraft(shown, model));
        // One flat list takes all the schemes, aircraft by aircraft. If each aircraft had three,
        // those of the second would start at index 3, while its holder and material sit at index
        // 1.
        for (const auto& scheme : loaded.paintSchemes.at(n))
            pictures.m_textures.push_back(scheme);
    }
}

}  // namespace scenes
