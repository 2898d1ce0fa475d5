/*
 * Builds the objects of a run's fight and the controls that work them, in two passes. The first
 * lays out the world: a weapon and a boost under the player rig and, in modes with an enemy, a
 * carrier standing apart from the rig with the enemy and its explosion on it. It returns plain
 * pointers to the components, and the second pass, which must come later, builds the buttons and
 * texts and stores them in those components' fields. The explosion model and the enemy prefab are
 * also offered to other scene code.
 */
#include "scenes/run/Combat.h"

#include <array>
#include <stdexcept>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/combat/Enemy.h"
#include "game/combat/Missile.h"
#include "game/combat/Weapon.h"
#include "game/run/Bonus.h"
#include "game/run/Boost.h"
#include "game/run/DeleteExplosionSound.h"
#include "game/run/ExplosionBurst.h"
#include "game/run/HoverRotation.h"
#include "game/state/AircraftInUse.h"
#include "game/state/Modes.h"
#include "scenes/AircraftPrefabs.h"
#include "scenes/ui/Widgets.h"

namespace scenes {

namespace {

// The enemy flies this far above the player's line, so that overtaking it passes over the
// aircraft instead of through it.
constexpr float kEnemyHeight = 2.0f;
constexpr float kEnemyRadius = 0.7f;
constexpr float kEnemyLength = 3.6f;
constexpr float kExplosionScale = 2.0f;
constexpr glm::vec3 kCarrierWaiting{0.0f, 1.5f, 600.0f};
// Where enemies come from: behind the camera on either side and overhead, and high ahead.
constexpr std::array<glm::vec3, 4> kEnemyStarts{
    {{-10.0f, 4.0f, -20.0f}, {10.0f, 4.0f, -20.0f}, {0.0f, 14.0f, -15.0f}, {0.0f, 20.0f, 70.0f}}};
// The machine gun covers the enemy's station and its whole drift.
constexpr glm::vec3 kGunZoneCentre{0.0f, 1.0f, 8.0f};
// Around its centre this spans x from -1.2 to 1.2, y from -1 to 3 and z from 2 to 14 in the weapon
// holder's space. The tracer streaks are laid out to fit inside it, so shrink both together.
constexpr glm::vec3 kGunZoneSize{2.4f, 4.0f, 12.0f};
constexpr float kMissileRadius = 0.3f;
constexpr glm::vec3 kBeamStart{0.0f, 0.0f, 1.6f};  // the aircraft's nose
constexpr glm::vec4 kFlashColour{1.0f, 0.9f, 1.0f, 0.85f};
// Starting colour of the laser flash and the enemy message, which are therefore active but unseen
// until their colour is changed.
constexpr glm::vec4 kTransparent{0.0f, 0.0f, 0.0f, 0.0f};

// Bottom right, within the thumb's reach; the turning ring's corners stay on the screen.
constexpr glm::vec2 kControlAnchor{0.82f, 0.12f};
constexpr glm::vec2 kButtonSize{220.0f, 220.0f};
constexpr glm::vec2 kIconSize{150.0f, 150.0f};
// While turning, a square of 260 reaches about 184 from its centre, half its diagonal. The uses
// label is 80 high and sits 230 up, so its lower edge at 190 just clears the ring; a larger ring
// needs a larger kUsesOffset.
constexpr glm::vec2 kRingSize{260.0f, 260.0f};
// The count of uses just above the ring, however it turns.
constexpr glm::vec3 kUsesOffset{0.0f, 230.0f, 0.0f};
constexpr glm::vec2 kMessageAnchor{0.5f, 0.7f};

// The loaded model is dereferenced at once, so `path` must name a model that loads.
engine::Object& Model(engine::Scene& scene, engine::Assets& assets, const char* path,
                      engine::Object& parent) {
    return engine::InstantiateModel(scene, *assets.LoadModel(path), &parent);
}

engine::Object& Placed(engine::Scene& scene, const char* name, engine::Object& parent,
                       glm::vec3 local) {
    engine::Object& o = scene.CreateObject(name, &parent);
    o.GetTransform().SetLocalPosition(local);
    return o;
}

// Creation order sets the child order that Combat.h describes, so add new children after the beam.
// The missile, zone and beam are each completed, switched off and then handed to the weapon.
// `enemy` may be null; the button, text and flash fields stay unset until BuildCombatControls.
game::Weapon& BuildWeapon(engine::Scene& scene, engine::Assets& assets, engine::Object& bonus,
                          game::Enemy* enemy) {
    engine::Object& holder = scene.CreateObject("Weapon", &bonus);
    holder.AddComponent<engine::AudioSource>();
    auto& weapon = holder.AddComponent<game::Weapon>();
    weapon.m_sounds = {&assets.LoadClip("sounds/machinegun"),
                       &assets.LoadClip("sounds/laser_charge"), &assets.LoadClip("sounds/missile")};
    weapon.m_flashColor = kFlashColour;

    engine::Object& missile = scene.CreateObject("Missile", &holder);
    missile.SetTag("Missile");
    auto& head = missile.AddComponent<engine::SphereCollider>();
    head.isTrigger = true;
    head.SetRadius(kMissileRadius);
    missile.AddComponent<engine::Body>();
    auto& flight = missile.AddComponent<game::Missile>();
    // In modes without an enemy the missile is still built, with its target left unset.
    if (enemy) flight.m_enemy = enemy->GetObject();
    Model(scene, assets, "models/fx/missile", missile);
    missile.SetActive(false);
    weapon.m_missile = missile;

    engine::Object& zone = scene.CreateObject("MachineGunZone", &holder);
    zone.SetTag("Weapon");
    auto& reach = zone.AddComponent<engine::BoxCollider>();
    reach.isTrigger = true;
    reach.center = kGunZoneCentre;
    reach.SetSize(kGunZoneSize);
    // Streaks of tracer fire down the zone, seen while it is active.
    for (float z : {3.0f, 6.0f, 9.0f, 12.0f}) {
        // Two columns of four streaks, eight in all. Their height climbs with distance, from 0.5
        // at z = 3 to 1.4 at z = 12.
        for (float x : {-0.5f, 0.5f}) {
            Model(scene, assets, "models/fx/tracer", zone)
                .GetTransform()
                .SetLocalPosition({x, 0.2f + 0.1f * z, z});
        }
    }
    zone.SetActive(false);
    weapon.m_machineGunZone = zone;

    engine::Object& beam = Placed(scene, "LaserBeam", holder, kBeamStart);
    Model(scene, assets, "models/fx/laser", beam);
    beam.SetActive(false);
    weapon.m_laserBeam = beam;
    return weapon;
}

// Must run after BuildWeapon, since its holder is expected as the bonus object's second child. The
// boost's button, count and ring are filled in by BuildCombatControls.
game::Boost& BuildBoost(engine::Scene& scene, engine::Assets& assets, engine::Object& bonus) {
    engine::Object& holder = scene.CreateObject("BoostHolder", &bonus);
    holder.AddComponent<engine::AudioSource>();
    auto& boost = holder.AddComponent<game::Boost>();
    boost.m_boostSound = &assets.LoadClip("sounds/boost");
    return boost;
}

// The wreck's fire and its sound; the sound object goes at the start when sound effects are
// off. Laid out shown, so that the sound object has made that choice before the enemy first
// hides the explosion.
engine::Object& BuildExplosion(engine::Scene& scene, engine::Assets& assets,
                               engine::Object& carrier) {
    // Same offset as the enemy itself, so the blast appears where the enemy was. It is the enemy's
    // sibling and not its child, so switching the enemy object off does not hide it.
    engine::Object& explosion =
        Placed(scene, "EnemyExplosion", carrier, {0.0f, kEnemyHeight, 0.0f});
    ExplosionModel(scene, explosion, kExplosionScale);
    engine::Object& sound = scene.CreateObject("EnemyExplosionSound", &explosion);
    sound.AddComponent<game::DeleteExplosionSound>();
    sound.AddComponent<engine::AudioSource>().SetClip(&assets.LoadClip("sounds/explosion"));
    return explosion;
}

game::Enemy& BuildEnemy(engine::Scene& scene, engine::Assets& assets) {
    engine::Object& starts = scene.CreateObject("EnemyStartPoints");
    std::vector<engine::Ref<engine::Object>> points;
    for (size_t i = 0; i < kEnemyStarts.size(); ++i)
        points.emplace_back(&Placed(scene, ("EnemyStart " + std::to_string(i + 1)).c_str(), starts,
                                    kEnemyStarts[i]));

    // Until the first enemy comes, the carrier waits out of sight far ahead.
    engine::Object& carrier = scene.CreateObject("EnemyCarrier");
    carrier.GetTransform().SetPosition(kCarrierWaiting);
    engine::Object& explosion = BuildExplosion(scene, assets, carrier);

    engine::Object& object = Placed(scene, "Enemy", carrier, {0.0f, kEnemyHeight, 0.0f});
    object.SetTag("Enemy");
    auto& hull = object.AddComponent<engine::CapsuleCollider>();
    hull.isTrigger = true;
    // Lays the capsule along the direction of flight, so that its height runs from nose to tail.
    hull.direction = engine::CapsuleCollider::Axis::Z;
    hull.SetRadius(kEnemyRadius);
    hull.SetHeight(kEnemyLength);
    object.AddComponent<engine::Body>();
    object.AddComponent<engine::AudioSource>().SetClip(&assets.LoadClip("sounds/enemy_arrive"));
    auto& enemy = object.AddComponent<game::Enemy>();
    // `points` is moved from here and must not be used afterwards.
    enemy.m_startPositions = std::move(points);
    enemy.m_explosion = explosion;
    const std::vector<std::string> names = AircraftNames(assets);
    // `at` throws when there are no aircraft names, so an empty list stops the build here.
    enemy.m_firstPlane = names.at(0);
    for (size_t n = 0; n < names.size(); ++n) {
        // One material is added per name, in list order, so a material's position equals its
        // aircraft's hangar index; EnemyPrefab relies on this. The aircraft at index 2, for
        // example, is painted with "Textures/2/0".
        enemy.m_materials.push_back(AircraftPaint(
            assets, names[n], assets.LoadTexture("Textures/" + std::to_string(n) + "/0")));
    }
    return enemy;
}

// The match is exact and case-sensitive. Any other value, an empty string included, gives null,
// and ControlButton then makes the button without an icon.
const char* FireIcon(const std::string& bonusType) {
    if (bonusType == "Machinegun") return "ui/icon_machinegun";
    if (bonusType == "HomingMissile") return "ui/icon_missile";
    if (bonusType == "Laser") return "ui/icon_laser";
    return nullptr;
}

// Each button made here has the same anchor and size, so the boost and fire buttons cover each
// other exactly. `icon` may be null.
engine::Button& ControlButton(engine::Scene& scene, engine::Object& group, const char* name,
                              const char* icon, const std::string& description,
                              std::function<void()> action) {
    engine::Button& button = PushButton(scene, name, group, kControlAnchor, kButtonSize, "",
                                        look::kPrimary, description, std::move(action));
    if (icon) {
        Picture(scene, std::string(name) + "Icon", button.GetObject(), {0.5f, 0.5f}, kIconSize,
                icon);
    }
    return button;
}

}  // namespace

engine::Object& ExplosionModel(engine::Scene& scene, engine::Object& parent, float scale) {
    engine::Object& burst =
        Model(scene, scene.GetEngine().GetAssets(), "models/fx/explosion", parent);
    burst.GetTransform().SetLocalScale(glm::vec3(scale));
    engine::Object* fire = burst.FindChild("Fire");
    engine::Object* smoke = burst.FindChild("Smoke");
    // Checked while the scene is being built, so a model lacking either node fails here with its
    // path and not when the first explosion plays.
    if (!fire || !smoke)
        throw std::runtime_error("models/fx/explosion: no \"Fire\" and \"Smoke\" nodes to play");
    auto& play = burst.AddComponent<game::ExplosionBurst>();
    play.m_fire = *fire;
    play.m_smoke = *smoke;
    return burst;
}

// Nothing is built until the returned function is called. It keeps its own copy of the name and
// index, so it can outlive the caller's arguments.
engine::Prefab EnemyPrefab(std::string name, int index) {
    return [name = std::move(name), index](engine::Scene& scene,
                                           engine::Object* parent) -> engine::Object& {
        const game::Enemy* enemy = parent ? parent->GetComponent<game::Enemy>() : nullptr;
        // A negative index turns into a huge unsigned number, so the single upper-bound test below
        // rejects it as well.
        const auto n = static_cast<size_t>(index);
        // A missing parent and a parent without an Enemy both leave `enemy` null, which is tested
        // before the materials are read. With five materials, indices 0 to 4 pass and 5 throws.
        if (!enemy || n >= enemy->m_materials.size()) {
            throw std::logic_error("\"Enemies/Enemy_" + name +
                                   "\" goes under an Enemy holding a material for aircraft " +
                                   std::to_string(index));
        }
        return InstantiateAircraft(scene, parent, name, enemy->m_materials[n]);
    };
}

// The pointers returned do not own anything: the components belong to objects in `scene` and are
// valid only as long as those objects are.
CombatParts BuildCombat(engine::Scene& scene, game::GameMode mode, engine::Object& rig) {
    engine::Assets& assets = scene.GetEngine().GetAssets();
    CombatParts parts;
    parts.mode = mode;
    // The enemy first: the missile is aimed at it.
    if (game::ModeOf(mode).enemy) parts.enemy = &BuildEnemy(scene, assets);
    engine::Object& bonus = scene.CreateObject("Bonus", &rig);
    parts.bonus = &bonus.AddComponent<game::Bonus>();
    // Weapon before boost, because the order of these two calls decides which holder is the first
    // child.
    parts.weapon = &BuildWeapon(scene, assets, bonus, parts.enemy);
    parts.boost = &BuildBoost(scene, assets, bonus);
    return parts;
}

// `parts` must come from BuildCombat on the same scene: the bonus, weapon and boost are used
// without a null check, and only the enemy may be absent. The ring is made first so that it lies
// beneath the buttons.
void BuildCombatControls(engine::Scene& scene, engine::Object& group, const CombatParts& parts) {
    engine::Image& ring =
        Picture(scene, "BonusHover", group, kControlAnchor, kRingSize, "ui/ring", look::kPrimary);
    ring.GetObject().AddComponent<game::HoverRotation>();

    // The press handlers run long after this function returns, so they capture the references by
    // copy.
    engine::Ref<game::Boost> boost = parts.boost;
    engine::Button& boostButton = ControlButton(scene, group, "BoostButton", "ui/icon_boost",
                                                "Boost.Booster()", [boost] { boost->Booster(); });
    engine::Store& store = scene.GetEngine().GetStore();
    // Read once, for the aircraft flown in this mode. A bonus type stored later does not change
    // the icon of a button already built.
    const std::string bonusType =
        store.GetString(game::keys::BonusType(game::FlownAircraftIndex(store, parts.mode)));
    engine::Ref<game::Weapon> weapon = parts.weapon;
    engine::Button& fireButton = ControlButton(scene, group, "FireButton", FireIcon(bonusType),
                                               "Weapon.Fire()", [weapon] { weapon->Fire(); });
    engine::Text& uses = Label(scene, "BonusUses", group, kControlAnchor, {240, 80}, look::kBody);
    uses.GetObject().GetTransform().SetLocalPosition(kUsesOffset);

    engine::Image& flash = Filling(scene, "LaserFlash", group).AddComponent<engine::Image>();
    flash.SetColour(kTransparent);
    // The flash fills the screen even while transparent, so as a raycast target it would take the
    // presses meant for the buttons beneath it.
    flash.SetRaycastTarget(false);

    // The bonus, boost and weapon share one ring and one count label, so text written by one of
    // them replaces what another wrote.
    parts.bonus->m_fireBtn = fireButton;
    parts.bonus->m_boostBtn = boostButton;
    parts.bonus->m_ammoInfo = uses;
    parts.bonus->m_hover = ring.GetObject();
    parts.boost->m_boostBtn = boostButton;
    parts.boost->m_boostLeft = uses;
    parts.boost->m_hoverUi = ring.GetObject();
    parts.weapon->m_fireBtn = fireButton;
    parts.weapon->m_ammoLeft = uses;
    parts.weapon->m_hoverUi = ring.GetObject();
    parts.weapon->m_flashScreen = flash;

    // Everything below is for the enemy alone; wiring that each mode needs has to go above this
    // return.
    if (!parts.enemy) return;
    engine::Text& message =
        Label(scene, "EnemyMessage", group, kMessageAnchor, {1000, 200}, look::kBody);
    message.SetBold(true);
    message.SetColour(kTransparent);
    engine::Assets& assets = scene.GetEngine().GetAssets();
    message.GetObject().AddComponent<engine::AudioSource>().SetClip(
        &assets.LoadClip("sounds/message"));
    parts.enemy->m_enemyInformationTxt = message;
}

}  // namespace scenes
