#pragma once

#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/state/Keys.h"

namespace engine {
class AudioClip;
class Object;
}  // namespace engine

namespace game {

// The bonus weapon of a run against the enemy: a machine gun, a homing missile or a laser.
// It counts the shots left, drives the fire button and its ready highlight, and runs each
// weapon's firing. Weapons serve in Unlimited runs and test flights only; the bonus set-up
// removes the weapon from the other runs.
class Weapon : public engine::Behaviour {
public:
    enum class WeaponUse { None = 0, HomingMissile = 1, MachineGun = 2, Laser = 3 };

    static constexpr float TIME_FLASH_ANIMATION = 0.1f;

    using Behaviour::Behaviour;
    std::string_view ClassName() const override { return "Weapon"; }
    void DeclareFields(engine::FieldVisitor& fields) override;
    void Created() override;

    void SetWeapon(WeaponUse weapon);
    WeaponUse CurrentWeapon() const { return m_weapon; }
    void Fire();
    void ReloadMissile();

    int Ammo() const { return m_ammo; }
    // Idle: no burst, laser charge or missile flight under way.
    bool Available = true;

    // Scene data. Sounds: 0 the machine-gun burst (its length is the burst's), 1 the laser's
    // charge, 2 the missile's launch.
    std::vector<const engine::AudioClip*> m_sounds;
    engine::Ref<engine::Object> m_missile;
    engine::Ref<engine::Object> m_machineGunZone;
    engine::Ref<engine::Object> m_hoverUi;
    engine::Ref<engine::Image> m_flashScreen;
    glm::vec4 m_flashColor{1.0f};
    engine::Ref<engine::Button> m_fireBtn;
    engine::Ref<engine::Text> m_ammoLeft;
    // The beam seen while the laser's flash is on screen.
    engine::Ref<engine::Object> m_laserBeam;

private:
    engine::Sequence HomingMissileReady();
    engine::Sequence Machinegun();
    engine::Sequence FlashScreen();
    // The missile may go only at an active enemy straight ahead, within half a unit sideways.
    bool Locked() const;
    void ShowReady(bool ready);
    // After a busy phase: ready again while shots are left.
    void BackToIdle();
    void PlaySound(size_t index);
    void ShowBeam(bool shown);

    engine::Ref<engine::AudioSource> m_audio;
    engine::Ref<engine::Object> m_enemy;
    int m_ammo = 0;
    WeaponUse m_weapon = WeaponUse::None;
    GameMode m_mode = GameMode::Unlimited;
};

}  // namespace game
