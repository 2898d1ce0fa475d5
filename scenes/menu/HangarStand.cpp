// The 3D hangar: the turning stand holding one model of every aircraft, each on an inactive
// object named "MenuPlane_" + its name, and the tables of the hangar's economy.
#include <algorithm>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "engine/assets/Assets.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "game/menu/MenuPlane.h"
#include "scenes/menu/MenuScene.h"

namespace scenes::menu {

// Each aircraft wears a material of its own, so a paint scheme shown on one leaves the
// others as they are; the propeller or exhaust keeps the model's look.
std::shared_ptr<engine::Material> PaintAircraft(engine::Object& model,
                                                const engine::Model& source) {
    auto paint = source.materials.empty()
                     ? std::make_shared<engine::Material>()
                     : std::make_shared<engine::Material>(*source.materials.front());
    std::vector<engine::MeshRenderer*> renderers;
    model.GetComponentsInChildren(renderers, true);
    for (engine::MeshRenderer* renderer : renderers) {
        if (!source.materials.empty() && renderer->material == source.materials.front())
            renderer->material = paint;
    }
    return paint;
}

namespace {

// Every aircraft shows at one size on the turning stand, from the biplanes to the long jets,
// so that each one turns clear of the screens' arrows.
constexpr float kShownRadius = 4.2f;

// How far the model reaches from its holder's origin, in any direction the stand turns it.
float Reach(engine::Object& holder) {
    std::vector<engine::MeshRenderer*> renderers;
    holder.GetComponentsInChildren(renderers, true);
    const glm::mat4 toHolder = glm::inverse(holder.GetTransform().WorldMatrix());
    float reach = 0.0f;
    for (const engine::MeshRenderer* renderer : renderers) {
        if (!renderer->mesh) continue;
        const glm::mat4 m = toHolder * renderer->GetObject().GetTransform().WorldMatrix();
        for (const glm::vec3& p : renderer->mesh->positions)
            reach = std::max(reach, glm::length(glm::vec3(m * glm::vec4(p, 1.0f))));
    }
    return reach;
}

}  // namespace

void BuildHangarStand(MenuBuild& b) {
    game::MenuPlane& hangar = b.hangar;
    engine::Object& stand = hangar.GetObject();
    hangar.m_xSpeed = b.content.turningSpeed.x;
    hangar.m_ySpeed = b.content.turningSpeed.y;
    hangar.m_zSpeed = b.content.turningSpeed.z;
    hangar.m_clicSound = b.assets.click;
    hangar.m_paintSound = b.assets.paint;
    for (size_t n = 0; n < b.content.aircraft.size(); ++n) {
        const AircraftContent& aircraft = b.content.aircraft[n];
        engine::Object& holder = b.scene.CreateObject("MenuPlane_" + aircraft.name, &stand);
        holder.SetActive(false);
        const engine::Model& model = *b.assets.models.at(n);
        engine::Object& shown = engine::InstantiateModel(b.scene, model, &holder, aircraft.name);
        const float reach = Reach(holder);
        if (reach > 0.0f) holder.GetTransform().SetLocalScale(glm::vec3(kShownRadius / reach));
        hangar.m_planes.emplace_back(holder);
        hangar.m_materials.push_back(PaintAircraft(shown, model));
        hangar.m_planesCoinsPrices.push_back(aircraft.coins);
        hangar.m_planesBucksPrices.push_back(aircraft.bucks);
        hangar.m_planesLevelsToUnlock.push_back(aircraft.level);
        hangar.m_bonusNames.push_back(aircraft.bonus);
        hangar.m_planesTitles.push_back(aircraft.title);
        hangar.m_textures.push_back(b.assets.paintSchemes.at(n));
    }
}

}  // namespace scenes::menu
