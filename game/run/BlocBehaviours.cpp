#include "game/run/BlocBehaviours.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/store/Store.h"
#include "game/results/Score.h"
#include "game/run/Player.h"
#include "game/state/Modes.h"

namespace game {

namespace {

// Refills `pool` with the layouts tagged `tag`, keeping the place of those it holds already:
// attaching a layout moves it in the tree, so the tree's order changes from one block's
// refill to the next, while each block knows its layout by its place in the pool.
void FillPool(const engine::Scene& scene, std::string_view tag, BlocBehaviours::Pool& pool) {
    std::vector<engine::Object*> found;
    scene.FindAllWithTag(tag, found);
    std::erase_if(pool, [&](const engine::Ref<BlocFunctions>& layout) {
        return !layout ||
               std::find(found.begin(), found.end(), &layout->GetObject()) == found.end();
    });
    for (engine::Object* object : found) {
        auto* layout = object->GetComponent<BlocFunctions>();
        if (!layout) {
            throw std::logic_error(fmt::format(
                "layout \"{}\" is tagged \"{}\" but has no BlocFunctions", object->Path(), tag));
        }
        if (std::find(pool.begin(), pool.end(), layout) == pool.end()) pool.emplace_back(layout);
    }
}

bool IsFree(const engine::Ref<BlocFunctions>& layout) {
    return layout && layout->IsEnable();
}

}  // namespace

void BlocBehaviours::Created() {
    const engine::Scene& scene = GetScene();
    FillPool(scene, "Bloc", m_normalBlocs);
    FillPool(scene, "HardBloc", m_hardBlocs);
    FillPool(scene, "StarterBloc", m_starterBlocs);
    m_index = kNone;
    m_blocGroup = 0;

    engine::Store& store = GetEngine().GetStore();
    m_mode = StoredMode(store).id;
    // Anything but "Normal", an empty or unknown difficulty included, flies the hard layouts.
    m_blocs = store.GetString(keys::Difficulty) == "Normal" ? m_normalBlocs : m_hardBlocs;

    const std::string& name = GetObject().Name();
    const float startSpeed = Player::StartSpeed(GetEngine());
    if (name == "Bloc 1" || (startSpeed >= 55.0f && name == "Bloc 2")) {
        m_blocGroup = 1;
        SelectBloc(m_starterBlocs);
    } else {
        SelectBloc(m_blocs);
    }
}

void BlocBehaviours::SelectBloc(const Pool& _blocs) {
    if (std::none_of(_blocs.begin(), _blocs.end(), IsFree)) {
        m_index = kNone;
        if (!m_reportedEmpty) {
            m_reportedEmpty = true;
            GetEngine().GetLog().Print(fmt::format(
                "{}: no free layout left in its pool, the block stays empty", GetObject().Name()));
        }
        return;
    }
    engine::Random& random = GetEngine().GetRandom();
    const int count = static_cast<int>(_blocs.size());
    int index = random.Range(0, count);
    while (!IsFree(_blocs[index]))
        index = random.Range(0, count);
    m_index = index;
    _blocs[index]->Snap(GetObject());
}

void BlocBehaviours::SetBloc() {
    const Pool& carried = m_blocGroup == 1 ? m_starterBlocs : m_blocs;
    if (m_index != kNone && static_cast<size_t>(m_index) < carried.size() && carried[m_index]) {
        carried[m_index]->UnSnap();
    }
    m_blocGroup = 0;
    if (ModeOf(m_mode).rewards == Rewards::ByPoints) Score::Add(PTS_WIN_BY_NEW_BLOC);
    SelectBloc(m_blocs);
}

}  // namespace game
