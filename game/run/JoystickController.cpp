/*
 * Steers from the on-screen stick while the stored controller mode is 1; otherwise Created removes
 * the stick, its hint and this behaviour. Started makes the controls visible and gathers the
 * setup, rig and enemy that PhysicsTick uses on each tick.
 */
#include "game/run/JoystickController.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/store/Store.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "game/combat/Enemy.h"
#include "game/run/Player.h"

namespace game {

void JoystickController::DeclareFields(engine::FieldVisitor& fields) {
    fields.Required("m_joy", m_joy);
    fields.Required("m_joyIllu", m_joyIllu);
}

void JoystickController::Created() {
    if (GetEngine().GetStore().GetInt(keys::ControllerMode) == 1) return;
    // Another method steers: the stick and its hint would only catch touches meant for it.
    engine::Scene& scene = GetScene();
    // The stick and the hint go with their whole objects, but only this behaviour leaves its own
    // object, which the other steering methods may still need.
    scene.Remove(m_joy->GetObject());
    scene.Remove(m_joyIllu->GetObject());
    scene.Remove(*this);
}

void JoystickController::Started() {
    // The object must be active first, since ShowHint switches only the image on it.
    m_joyIllu->GetObject().SetActive(true);
    ShowHint(true);
    m_joy->GetObject().SetActive(true);
    m_setup = ReadSteeringSetup(GetEngine());
    m_directionPower = m_setup.power;
    m_rig = &RigOf(GetObject(), ClassName());
    m_enemy = Enemy::InRun(GetScene(), m_setup.mode);
}

void JoystickController::PhysicsTick() {
    if (Player::Dead()) return;
    // Held, not the deflection, decides: a finger resting at the centre steers 0 but still hides
    // the hint.
    if (m_joy->Held()) {
        ShowHint(false);
        const float u = m_joy->Horizontal();
        SetRoll(GetObject(), RollFor(u, m_setup.rank, ROTATION_MAX));
        Slide(*m_rig, GetEngine().GetTime().FixedStep(), u * m_directionPower);
        HandSteering(m_enemy.Get(), u);
    } else {
        ShowHint(true);
        SetRoll(GetObject(), 0.0f);
        // Letting go reports 0 to the enemy side too, and with no Slide call the rig gets no
        // sideways movement from here.
        HandSteering(m_enemy.Get(), 0.0f);
    }
}

// Through the image alone, which spares the ticks the work of activating an object.
void JoystickController::ShowHint(bool shown) {
    m_joyIllu->SetEnabled(shown);
}

}  // namespace game
