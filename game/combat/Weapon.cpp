/*
 * Spends shots and runs the weapon chosen with SetWeapon. Fire takes a shot, switches the button
 * off and starts the laser, gun or missile, and Available stays false while that is under way. The
 * gun and laser sequences free the weapon themselves through BackToIdle, whereas a missile does so
 * through ReloadMissile. With the homing missile, a polling loop also ties the button to whether
 * the enemy is in line.
 */
#include "game/combat/Weapon.h"

#include <algorithm>
#include <array>
#include <string>

#include <glm/common.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/store/Store.h"
#include "game/combat/Enemy.h"
#include "game/combat/Missile.h"
#include "game/state/AircraftInUse.h"
#include "game/state/Modes.h"
#include "game/state/Tween.h"

namespace game {

namespace {

constexpr int kTestFlightShots = 99;
constexpr float kLockSeconds = 0.1f;
constexpr float kLockHalfWidth = 0.5f;
constexpr float kLockNearestZ = 6.0f;  // where the player rig stands
constexpr float kLaserCharge = 4.8f;
constexpr size_t kBurstSound = 0;
constexpr size_t kChargeSound = 1;
constexpr size_t kLaunchSound = 2;
constexpr glm::vec4 kTransparent{0.0f, 0.0f, 0.0f, 0.0f};

}  // namespace

void Weapon::DeclareFields(engine::FieldVisitor& fields) {
    // Only the first two sounds are required: the gun takes its duration from the burst clip,
    // while PlaySound skips a launch sound that is not there.
    const bool sounds =
        m_sounds.size() > kChargeSound && m_sounds[kBurstSound] && m_sounds[kChargeSound];
    fields.Value("m_sounds", sounds, engine::Need::Required);
    fields.Required("m_missile", m_missile);
    fields.Required("m_machineGunZone", m_machineGunZone);
    fields.Required("m_hoverUi", m_hoverUi);
    fields.Required("m_flashScreen", m_flashScreen);
    fields.Required("m_fireBtn", m_fireBtn);
    fields.Required("m_ammoLeft", m_ammoLeft);
    fields.Optional("m_laserBeam", m_laserBeam);
}

void Weapon::Created() {
    Available = true;
    m_audio = GetObject().GetComponent<engine::AudioSource>();
    engine::Store& store = GetEngine().GetStore();
    const Mode& mode = StoredMode(store);
    m_mode = mode.id;
    // In modes without an enemy this stays empty, so Locked is false and the laser finds no
    // target.
    if (mode.enemy) m_enemy = GetScene().FindWithTag("Enemy");
    // The allowance applies afresh to every run; firing never writes it.
    m_ammo = mode.trial ? kTestFlightShots
                        : store.GetInt(keys::NbBonusPlane(FlownAircraftIndex(store, m_mode)));
    ShowReady(m_ammo > 0);
    m_ammoLeft->SetText(std::to_string(m_ammo));
}

void Weapon::SetWeapon(WeaponUse weapon) {
    m_weapon = weapon;
    if (weapon == WeaponUse::HomingMissile && ModeOf(m_mode).enemy) HomingMissileReady();
}

// Runs without an end of its own and looks ten times a second, so the button follows the enemy in
// and out of line.
engine::Sequence Weapon::HomingMissileReady() {
    while (true) {
        // While busy or out of shots the button keeps the state the busy phase gave it.
        if (m_ammo > 0 && Available) ShowReady(Locked());
        co_await engine::Seconds{kLockSeconds};
    }
}

bool Weapon::Locked() const {
    const engine::Object* target = m_enemy.Get();
    const Enemy* enemy = target ? target->GetComponent<Enemy>() : nullptr;
    if (!enemy || !enemy->Activate()) return false;
    const glm::vec3 at = target->GetTransform().Position();
    const float x = GetObject().GetTransform().Position().x;
    // With the weapon at x 2, the enemy must be strictly between 1.5 and 2.5 and beyond z 6.
    return at.x > x - kLockHalfWidth && at.x < x + kLockHalfWidth && at.z > kLockNearestZ;
}

void Weapon::Fire() {
    // A press while a shot is under way spends nothing.
    if (m_ammo <= 0 || !Available) return;
    // The shot is spent at the press, not at the hit. BackToIdle later reads the reduced count, so
    // the button stays off after the last shot.
    --m_ammo;
    m_ammoLeft->SetText(std::to_string(m_ammo));
    ShowReady(false);
    switch (m_weapon) {
        case WeaponUse::Laser:
            FlashScreen();
            break;
        case WeaponUse::MachineGun:
            Machinegun();
            break;
        case WeaponUse::HomingMissile:
            if (engine::Object* missile = m_missile.Get()) {
                missile->SetActive(true);
                PlaySound(kLaunchSound);
            }
            // No sequence ends a missile shot; the weapon stays busy until ReloadMissile is
            // called.
            Available = false;
            break;
        case WeaponUse::None:
            break;
    }
}

engine::Sequence Weapon::Machinegun() {
    Available = false;
    PlaySound(kBurstSound);
    m_machineGunZone->SetActive(true);
    // The clip's length is also how long the zone stays active, so a longer sound means a longer
    // burst.
    co_await engine::Seconds{m_sounds[kBurstSound]->Length()};
    m_machineGunZone->SetActive(false);
    BackToIdle();
}

// Charges for 4.8 seconds, shows the beam while the screen fades to the flash colour and back, and
// only then hits the enemy.
engine::Sequence Weapon::FlashScreen() {
    Available = false;
    const engine::Time& time = GetEngine().GetTime();
    PlaySound(kChargeSound);
    co_await engine::Seconds{kLaserCharge};

    ShowBeam(true);
    const engine::Ref<engine::Image> flash = m_flashScreen;
    const std::array<glm::vec4, 3> colours{kTransparent, m_flashColor, kTransparent};
    for (size_t f = 0; f + 1 < colours.size(); ++f) {
        float elapsed = 0.0f;
        // t is clamped to 1, so the blend lands on its end colour and Same ends the loop. If the
        // image goes away, the fades are skipped and the shot still completes.
        while (flash && !Same(flash->Colour(), colours[f + 1])) {
            const float t = std::clamp(elapsed / TIME_FLASH_ANIMATION, 0.0f, 1.0f);
            flash->SetColour(glm::mix(colours[f], colours[f + 1], t));
            elapsed += time.FrameTime();
            co_await engine::NextFrame{};
        }
    }
    ShowBeam(false);

    // The laser needs no aim: it hits the enemy wherever it is.
    const engine::Object* target = m_enemy.Get();
    // Looked up after the waits, because the enemy may have been lost or overtaken since the shot
    // was fired.
    if (Enemy* enemy = target ? target->GetComponent<Enemy>() : nullptr; enemy && enemy->Activate())
        enemy->Laser();
    BackToIdle();
}

// Puts the missile back at the weapon's origin, hidden, and clears Explosion, without which
// PhysicsTick would not move it on the next launch.
void Weapon::ReloadMissile() {
    if (engine::Object* missile = GetObject().Child(0)) {
        missile->SetActive(false);
        missile->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
        if (auto* flight = missile->GetComponent<Missile>()) flight->Explosion = false;
    }
    BackToIdle();
}

void Weapon::BackToIdle() {
    Available = true;
    // With the homing missile this may light the button briefly without a lock; the polling loop
    // corrects it within about 0.1 seconds.
    if (m_ammo > 0) ShowReady(true);
}

void Weapon::ShowReady(bool ready) {
    m_hoverUi->SetActive(ready);
    m_fireBtn->SetInteractable(ready);
}

void Weapon::PlaySound(size_t index) {
    // The weapon's sounds play whatever the sound switch says.
    engine::AudioSource* audio = m_audio.Get();
    if (audio && index < m_sounds.size() && m_sounds[index]) audio->PlayOneShot(*m_sounds[index]);
}

void Weapon::ShowBeam(bool shown) {
    engine::Object* beam = m_laserBeam.Get();
    if (!beam) return;
    beam->SetActive(shown);
    // The beam is aimed once, when it appears, and does not follow the enemy afterwards.
    if (const engine::Object* target = m_enemy.Get(); shown && target)
        beam->GetTransform().LookAt(target->GetTransform().Position());
}

}  // namespace game
