#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/Text.h"
#include "game/run/BlocBehaviours.h"
#include "game/run/Player.h"
#include "game/state/Keys.h"

namespace game {

// Brings the world to the aircraft: every physics tick it moves the ring of track blocks
// towards it at the player's speed and sends each block that has passed it to the far end
// of the ring with a fresh layout. In a Distance scene (the one with a distance label) it
// counts the distance down and wins the run when it is covered; elsewhere it grows the speed
// of Unlimited and Timer runs.
class EnvironmentMove : public engine::Behaviour {
public:
    static constexpr float DIMENSIONS = 150.0f;  // length of a track block

    using Behaviour::Behaviour;
    std::string_view ClassName() const override { return "EnvironmentMove"; }
    void DeclareFields(engine::FieldVisitor& fields) override;
    void Created() override;
    void PhysicsTick() override;

    // Scene data.
    engine::Ref<engine::Text> m_distanceTxt;  // Distance scene only
    engine::Ref<Player> m_player;

private:
    std::vector<engine::Ref<BlocBehaviours>> m_childrens;  // the blocks, in hierarchy order
    float m_distance = 0.0f;                               // left to fly
    GameMode m_mode = GameMode::Unlimited;
};

}  // namespace game
