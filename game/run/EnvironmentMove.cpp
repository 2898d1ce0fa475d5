#include "game/run/EnvironmentMove.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/store/Store.h"
#include "game/results/DigitPattern.h"
#include "game/state/Constants.h"
#include "game/state/Modes.h"

namespace game {

namespace {

constexpr float kRingLength = BlocBehaviours::BLOCS_NUMBER * EnvironmentMove::DIMENSIONS;

}  // namespace

void EnvironmentMove::DeclareFields(engine::FieldVisitor& fields) {
    fields.Optional("m_distanceTxt", m_distanceTxt);
    fields.Required("m_player", m_player);
}

void EnvironmentMove::Created() {
    std::vector<BlocBehaviours*> blocks;
    GetObject().GetComponentsInChildren(blocks);
    m_childrens.assign(blocks.begin(), blocks.end());
    // One block after another from 150 on. Counting the blocks, not the root's children,
    // keeps a root with other children from reaching past the last block.
    for (size_t i = 0; i < blocks.size(); ++i) {
        blocks[i]->GetObject().GetTransform().SetPosition(
            {0.0f, 0.0f, DIMENSIONS * static_cast<float>(i + 1)});
    }
    engine::Store& store = GetEngine().GetStore();
    m_distance = static_cast<float>(store.GetInt(keys::DistanceToDo));
    m_mode = StoredMode(store).id;
}

void EnvironmentMove::PhysicsTick() {
    const float dt = GetEngine().GetTime().FixedStep();
    const bool over = Player::RunOver();
    if (engine::Text* label = m_distanceTxt.Get()) {
        if (ModeOf(m_mode).distanceGoal && !over) {
            m_distance -= dt * Player::Speed();
            if (m_distance <= 0.0f) m_player->WinTheGame();
        }
        label->SetText(DigitPattern(m_distance, 4) + " left!");
    } else if (ModeOf(m_mode).speedGrowth && !over) {
        RunState::AddSpeed(dt * Constants::SpeedMultiplicator);
    } else if (over) {
        Player::SetSpeed(0.0f);
    }

    const float step = Player::Speed() * dt;
    for (const auto& block : m_childrens) {
        if (block) block->GetObject().GetTransform().Translate({0.0f, 0.0f, -step});
    }
    // Each block wraps by exactly the ring's length from where it is, so the spacing of
    // the blocks holds whatever the speed.
    for (const auto& block : m_childrens) {
        if (!block) continue;
        engine::Transform& place = block->GetObject().GetTransform();
        const float z = place.Position().z;
        if (z <= 0.0f) {
            place.SetPosition({0.0f, 0.0f, z + kRingLength});
            block->SetBloc();
        }
    }
}

}  // namespace game
