#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"

namespace engine {
class Object;
}

namespace game {

class Weapon;

// The homing missile, the weapon's first child: once fired it turns towards the enemy on
// every physics tick and flies at SPEED along its nose. It has no collision logic of its
// own; the enemy detects the hit and calls Destroy, which puts the missile back.
class Missile : public engine::Behaviour {
public:
    static constexpr float SPEED = 50.0f;

    using Behaviour::Behaviour;
    std::string_view ClassName() const override { return "Missile"; }
    void DeclareFields(engine::FieldVisitor& fields) override;
    void Started() override;
    void PhysicsTick() override;

    void Destroy();

    // Scene data: the enemy's object, absent from runs without an enemy, where no missile
    // is ever fired.
    engine::Ref<engine::Object> m_enemy;

    bool Explosion = false;  // it has hit and stops moving

private:
    engine::Ref<Weapon> m_weapon;
};

}  // namespace game
