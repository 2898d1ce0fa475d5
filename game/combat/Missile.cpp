/*
 * Flies the fired missile: each physics tick turns it towards the enemy, then moves it forward,
 * until Destroy hands it back to the Weapon on its parent.
 */
#include "game/combat/Missile.h"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "game/combat/Weapon.h"

namespace game {

void Missile::DeclareFields(engine::FieldVisitor& fields) {
    fields.Optional("m_enemy", m_enemy);
}

void Missile::Started() {
    Explosion = false;
    engine::Object* parent = GetObject().Parent();
    m_weapon = parent ? parent->GetComponent<Weapon>() : nullptr;
    if (!m_weapon) {
        throw std::logic_error(
            fmt::format("Missile on \"{}\" needs the Weapon on its parent", GetObject().Path()));
    }
}

void Missile::PhysicsTick() {
    if (Explosion) return;
    engine::Transform& transform = GetObject().GetTransform();
    // Turning comes before moving, so the step uses the new heading; without an enemy the heading
    // stays as it is.
    if (engine::Object* enemy = m_enemy.Get()) transform.LookAt(enemy->GetTransform().Position());
    transform.Translate({0.0f, 0.0f, SPEED * GetEngine().GetTime().FixedStep()}, true);
}

void Missile::Destroy() {
    // Set before the reload, which clears it again for the next shot.
    Explosion = true;
    m_weapon->ReloadMissile();
}

}  // namespace game
