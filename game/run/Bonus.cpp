/*
 * Cuts the bonus object and its screen controls down to what the flown aircraft's stored bonus
 * type can use. The start hook finds both holders and the weapon, then the type and the mode
 * choose a branch, which discards what it has no use for. Where a holder is kept, this component
 * alone is removed; otherwise the whole object goes.
 */
#include "game/run/Bonus.h"

#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/store/Store.h"
#include "game/ExecutionOrder.h"
#include "game/combat/Weapon.h"
#include "game/state/AircraftInUse.h"
#include "game/state/Keys.h"
#include "game/state/Modes.h"

namespace game {

namespace {

constexpr size_t kWeaponHolder = 0;
constexpr size_t kBoostHolder = 1;

}  // namespace

int Bonus::ExecutionOrder() const {
    return kOrderBonusSetup;
}

void Bonus::DeclareFields(engine::FieldVisitor& fields) {
    fields.Required("m_fireBtn", m_fireBtn);
    fields.Required("m_boostBtn", m_boostBtn);
    fields.Required("m_ammoInfo", m_ammoInfo);
    fields.Required("m_hover", m_hover);
}

void Bonus::Discard(engine::Object* object) {
    if (!object) return;
    object->SetActive(false);
    GetScene().Remove(*object);
}

void Bonus::Started() {
    engine::Store& store = GetEngine().GetStore();
    engine::Object& self = GetObject();
    // Both holders are checked before the type is read, so even an aircraft with "None" needs them
    // in place.
    engine::Object* weaponHolder = self.Child(kWeaponHolder);
    engine::Object* boostHolder = self.Child(kBoostHolder);
    auto* weapon = weaponHolder ? weaponHolder->GetComponent<Weapon>() : nullptr;
    if (!weapon || !boostHolder) {
        throw std::logic_error(fmt::format(
            "Bonus on \"{}\" needs the weapon holder with its Weapon as its first child and "
            "the boost holder as its second",
            self.Path()));
    }
    const Mode& mode = StoredMode(store);
    const int n = FlownAircraftIndex(store, mode.id);
    const std::string type = store.GetString(keys::BonusType(n));
    engine::Object* fire = &m_fireBtn->GetObject();
    engine::Object* boost = &m_boostBtn->GetObject();

    if (type == "None") {
        for (engine::Object* control : {fire, boost, &m_ammoInfo->GetObject(), m_hover.Get()})
            Discard(control);
        Discard(&self);
        return;
    }
    // Decided before the enemy check below, so a boost is kept in modes without an enemy too.
    if (type == "Boost") {
        Discard(fire);
        Discard(weaponHolder);
        GetScene().Remove(*this);
        return;
    }
    // Weapon types, and unknown ones, get this far; with no enemy they end up exactly like "None".
    if (!mode.enemy) {
        for (engine::Object* control : {fire, boost, &m_ammoInfo->GetObject(), m_hover.Get()})
            Discard(control);
        Discard(&self);
        return;
    }
    // Precedes the choice of weapon, so an unknown type loses the boost side as well.
    Discard(boost);
    Discard(boostHolder);
    if (type == "Machinegun") {
        weapon->SetWeapon(Weapon::WeaponUse::MachineGun);
    } else if (type == "HomingMissile") {
        weapon->SetWeapon(Weapon::WeaponUse::HomingMissile);
    } else if (type == "Laser") {
        weapon->SetWeapon(Weapon::WeaponUse::Laser);
    } else {
        // The fire button stays, with no weapon behind it.
        GetEngine().GetLog().Print(
            fmt::format("None: unknown bonus type \"{}\" of aircraft {}", type, n));
    }
    // The object itself must stay, since the weapon holder is its child.
    GetScene().Remove(*this);
}

}  // namespace game
