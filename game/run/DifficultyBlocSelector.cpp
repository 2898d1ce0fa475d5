/*
 * Sorts the scene's tagged layouts into three static lists and thins them out in a single pass at
 * start. The stored difficulty decides which of the two pools goes, and a starter goes when its
 * BlocFunctions still reports IsEnable(). The lists are static, so they outlive this object, which
 * removes itself last.
 */
#include "game/run/DifficultyBlocSelector.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/store/Store.h"
#include "game/run/BlocFunctions.h"
#include "game/state/Keys.h"

namespace game {

namespace {

void Collect(const engine::Scene& scene, std::string_view tag,
             std::vector<engine::Ref<engine::Object>>& out) {
    // The search fills raw pointers; assign then replaces the old contents of the static list, so
    // entries from an earlier scene do not pile up.
    std::vector<engine::Object*> found;
    scene.FindAllWithTag(tag, found);
    out.assign(found.begin(), found.end());
}

void RemoveAll(engine::Scene& scene, const std::vector<engine::Ref<engine::Object>>& layouts) {
    for (const auto& layout : layouts) {
        if (layout) scene.Remove(*layout);
    }
}

}  // namespace

void DifficultyBlocSelector::Started() {
    engine::Scene& scene = GetScene();
    Collect(scene, "StarterBloc", m_starterBlocs);
    Collect(scene, "HardBloc", m_hardBlocs);
    Collect(scene, "Bloc", m_normalBlocs);
    // Any stored text other than exactly "Normal" keeps the hard pool and drops the normal one.
    const bool normal = GetEngine().GetStore().GetString(keys::Difficulty) == "Normal";
    RemoveAll(scene, normal ? m_hardBlocs : m_normalBlocs);
    for (const auto& starter : m_starterBlocs) {
        const auto* layout = starter ? starter->GetComponent<BlocFunctions>() : nullptr;
        if (layout && layout->IsEnable()) scene.Remove(*starter);
    }
    scene.Remove(GetObject());
}

}  // namespace game
