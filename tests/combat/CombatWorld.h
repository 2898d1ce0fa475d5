/*
 * Builds a small running game scene for the combat tests and hands out pointers to its parts. The
 * constructor fills the store with what a run reads, sets up assets and listeners, has the scene
 * laid and runs one frame of zero length, so start hooks are done when a test gets the world.
 * Tests then press buttons or place objects, let time pass with Frame, Frames or Seconds, and read
 * the outcome from the components, the store, played and log. The pointers are not cleared when
 * the game removes an object; Find tells whether it is still there.
 */
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/services/HeadlessDeviceServices.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "game/combat/Enemy.h"
#include "game/combat/Missile.h"
#include "game/combat/Weapon.h"
#include "game/results/Chronos.h"
#include "game/results/Interface.h"
#include "game/results/Score.h"
#include "game/run/Bonus.h"
#include "game/run/Boost.h"
#include "game/run/DeleteExplosionSound.h"
#include "game/run/GyroController.h"
#include "game/run/JoystickController.h"
#include "game/run/Player.h"
#include "game/run/TouchController.h"
#include "game/state/Keys.h"
#include "game/state/Roll.h"
#include "tests/store/TempDir.h"
#include "tests/support/TestEngine.h"

namespace combat_test {

// A frame of this length runs exactly one physics step.
inline constexpr float kStep = engine::Time::kFixedStep;
// How many aircraft the game is told of; the texture folders and the enemy's materials are made to
// the same number.
inline constexpr int kAircraft = 11;
inline constexpr float kRigZ = 6.0f;
// Where the carrier stands along z once the enemy has arrived: 6.0 + 4.4 = 10.4.
inline constexpr float kStationZ = kRigZ + 4.4f;
// The length of the burst clip below, 11025 samples at 22050 Hz; change the two together.
inline constexpr float kBurstSeconds = 0.5f;
// The enemy flies above the carrier, clear of the aircraft when it is overtaken.
inline constexpr float kEnemyHeight = 2.0f;

// What the menu left in the store for the run.
struct Setup {
    // Also decides whether there is an enemy at all: Distance and Timer runs have none.
    game::GameMode mode = game::GameMode::Unlimited;
    std::string difficulty = "Hard";  // the first enemy comes at once
    // The aircraft's number, under which its bonus type and uses are stored.
    int rank = 4;
    std::string plane = "X";  // the aircraft's name; the game has only "X"
    std::string bonus = "Machinegun";
    int uses = 3;
    int controllerMode = 0;
    int sounds = 1;
    uint32_t seed = 1;
};

// A run scene in miniature with everything combat touches: the player rig (camera first,
// the aircraft with its three steering controllers, the bonus object with the weapon holder
// and the boost holder), the enemy carrier with the object tagged "Enemy", its explosion and
// four start points (Unlimited runs and test flights only), and the display object "UI" with
// the combat controls, the enemy's message and the joystick. The assets are aircraft "X"
// and the paint textures of every aircraft.
class CombatWorld {
public:
    // The asset folder must exist before m_assets takes its path. The order of the member
    // declarations ensures this, not the order of this list.
    explicit CombatWorld(Setup setup = {})
        : device({1080, 1920}, true, "test.aerodash"),
          m_setup(std::move(setup)),
          m_assets(m_assetDir.path()) {
        // The plane, its number, speed and reactivity are stored under keys that depend on the
        // mode, so a test flight has its own set; the bonus type and its uses go by aircraft
        // number alone.
        const game::GameMode mode = m_setup.mode;
        game::SetFleetSize(kAircraft);  // as a run scene does from the aircraft list
        store.SetInt("AlreadyPlay", 1);
        store.SetInt("GameMode", static_cast<int>(mode));
        store.SetString("Difficulty", m_setup.difficulty);
        store.SetString(game::keys::Plane(mode), m_setup.plane);
        store.SetInt(game::keys::PlaneNum(mode), m_setup.rank);
        store.SetFloat(game::keys::SpeedCur(mode), 50.0f);
        store.SetFloat(game::keys::ReactivityCur(mode), 6.0f);
        store.SetInt("ControllerMode", m_setup.controllerMode);
        store.SetInt("AllGameSounds", m_setup.sounds);
        store.SetInt("SetChrono", 600);
        store.SetString(game::keys::BonusType(m_setup.rank), m_setup.bonus);
        store.SetInt(game::keys::NbBonusPlane(m_setup.rank), m_setup.uses);
        // Another aircraft's allowance, which a test flight must not read.
        store.SetInt(game::keys::NbBonusPlane(0), 7);
        // Makes folders 0 to 10 with files 0.png to 3.png, 44 in all. Opening the stream is enough
        // to create a file; they stay empty, so they can be found but hold no picture.
        for (int n = 0; n < kAircraft; ++n) {
            std::filesystem::create_directories(m_assetDir.path() / "Textures" / std::to_string(n));
            for (int m = 0; m < 4; ++m) {
                std::ofstream(m_assetDir.path() / "Textures" / std::to_string(n) /
                              (std::to_string(m) + ".png"));
            }
        }
        m_assets.RegisterPrefab("Planes/InGame/Plane_X", Aircraft("PlayerModel"));
        m_assets.RegisterPrefab("Enemies/Enemy_X", Aircraft("EnemyModel"));
        // Entries read "clip@path of the source", for example "Whoosh@Rig/Bonus/BoostHolder". The
        // listener is set before the first frame, so sounds played at start are listed too.
        audio.SetPlayListener([this](const engine::AudioClip& clip, std::string_view source) {
            played.push_back(clip.Name() + "@" + std::string(source));
        });
        m_ui.SetScreenSize(1080, 1920);
        m_test = std::make_unique<testing_support::TestEngine>(
            [this](engine::Scene& s) { Lay(s); },
            engine::EngineServices{
                .store = &store, .audio = &audio, .device = &device, .assets = &m_assets},
            m_setup.seed);
        Engine().AddSystem(m_physics);
        Engine().AddSystem(m_audioSystem);
        Engine().AddSystem(m_ui);
        // Set before the first frame, because start hooks already log, for instance about an
        // unknown bonus type.
        Engine().GetLog().SetListener([this](std::string_view line) { log.emplace_back(line); });
        m_test->Frame(0.0f);  // hooks only, no physics step
    }

    void Frame(float dt = kStep) { m_test->Frame(dt); }
    void Frames(int n, float dt = kStep) { m_test->Frames(n, dt); }
    // Rounds to the nearest whole number of frames, so the time that passes can differ from the
    // request by up to half a step.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kStep + 0.5f)); }
    engine::Engine& Engine() { return m_test->Engine(); }
    engine::Scene& Scene() { return m_test->Scene(); }
    // Null once removed.
    engine::Object* Find(std::string_view name) {
        for (engine::Object* root : Scene().Roots()) {
            if (root->Name() == name) return root;
            if (engine::Object* found = root->FindChild(name)) return found;
        }
        return nullptr;
    }

    // Runs frames until the enemy is on station (at most `limit` seconds); false if it never
    // got there.
    bool UntilOnStation(float limit = 5.0f) {
        // Looks before each frame, so no time passes if the enemy is already there, and once more
        // after the last frame. Only for runs with an enemy, as the pointer is null in the others.
        for (int i = 0; i * kStep < limit; ++i) {
            if (enemy->Activate() && !enemy->Dead()) return true;
            Frame();
        }
        return enemy->Activate() && !enemy->Dead();
    }
    // A plain collider tagged `tag` where the enemy is: its next physics step enters it.
    engine::Object& Touch(const std::string& tag) {
        engine::Object& thing = Scene().CreateObject("Touched " + tag);
        thing.SetTag(tag);
        thing.GetTransform().SetPosition(enemyObject->GetTransform().Position());
        thing.AddComponent<engine::BoxCollider>();
        return thing;
    }
    // A pickup on the aircraft, entered on the next physics step.
    void PickUp(const std::string& tag) {
        engine::Object& thing = Scene().CreateObject("Pickup " + tag);
        thing.SetTag(tag);
        thing.GetTransform().SetPosition(playerObject->GetTransform().Position());
        thing.AddComponent<engine::SphereCollider>().isTrigger = true;
    }
    // Counts entries that match in full, clip and path, not parts of them.
    int Played(std::string_view entry) const {
        return static_cast<int>(std::count(played.begin(), played.end(), entry));
    }
    int Logged(std::string_view line) const {
        return static_cast<int>(std::count(log.begin(), log.end(), line));
    }
    float CarrierZ() const { return carrier->GetTransform().Position().z; }
    // The enemy object is laid without children, so its single child is the model added during the
    // run. A second model left beside it would make this false as well.
    bool ModelShown() const {
        return enemyObject->Children().size() == 1 && enemyObject->Child(0)->ActiveSelf();
    }

    // The engine gets pointers to these services, so they are declared ahead of m_test and outlive
    // it.
    engine::MemoryStore store;
    engine::SilentAudioDevice audio;
    engine::HeadlessDeviceServices device;
    std::vector<std::string> played;
    std::vector<std::string> log;

    engine::AudioClip burst{"Burst", 22050, 1, std::vector<int16_t>(11025, 100)};  // 0.5 s
    // This clip and the short ones after it last 0.1 s: 2205 samples at 22050 Hz. Components keep
    // pointers to them, so they too must outlive the scene.
    engine::AudioClip charge{"Charge", 22050, 1, std::vector<int16_t>(2205, 100)};
    engine::AudioClip launch{"Launch", 22050, 1, std::vector<int16_t>(2205, 100)};
    engine::AudioClip whoosh{"Whoosh", 22050, 1, std::vector<int16_t>(2205, 100)};
    engine::AudioClip boom{"Boom", 22050, 1, std::vector<int16_t>(2205, 100)};
    engine::AudioClip arrival{"Arrival", 22050, 1, std::vector<int16_t>(2205, 100)};
    engine::AudioClip chime{"Chime", 22050, 1, std::vector<int16_t>(2205, 100)};
    engine::AudioClip pickup{"Pickup", 22050, 1, std::vector<int16_t>(2205, 100)};

    engine::Object* rig = nullptr;
    engine::Camera* camera = nullptr;
    engine::Object* playerObject = nullptr;
    game::Player* player = nullptr;

    engine::Object* bonusObject = nullptr;
    engine::Object* weaponHolder = nullptr;
    engine::Object* boostHolder = nullptr;
    game::Weapon* weapon = nullptr;
    game::Boost* boost = nullptr;
    engine::Object* missileObject = nullptr;
    game::Missile* missile = nullptr;
    engine::Object* gunZone = nullptr;

    // This pointer and the other enemy ones stay null, and the start points and materials empty,
    // in runs without an enemy.
    engine::Object* carrier = nullptr;
    engine::Object* enemyObject = nullptr;
    game::Enemy* enemy = nullptr;
    engine::Object* explosion = nullptr;
    std::vector<engine::Object*> starts;
    // One for each aircraft, shared with the enemy, so a test can look at the very materials the
    // enemy uses.
    std::vector<std::shared_ptr<engine::Material>> materials;

    engine::Button* fireButton = nullptr;
    engine::Button* boostButton = nullptr;
    engine::Text* uses = nullptr;
    engine::Object* ring = nullptr;
    engine::Image* flash = nullptr;
    engine::Text* message = nullptr;

    static constexpr glm::vec4 kFlash{1.0f, 1.0f, 1.0f, 0.8f};

private:
    // A model with its engine sound, as the game's aircraft prefabs have.
    static engine::Prefab Aircraft(std::string name) {
        // The name is captured by copy, because the prefab runs long after Aircraft has returned.
        return [name](engine::Scene& s, engine::Object* parent) -> engine::Object& {
            engine::Object& model = s.CreateObject(name, parent);
            model.AddComponent<engine::AudioSource>();
            return model;
        };
    }

    bool HasEnemy() const {
        return m_setup.mode == game::GameMode::Unlimited ||
               m_setup.mode == game::GameMode::TestFlight;
    }

    // The order matters. The bonus hangs under the rig and its missile needs the enemy object; the
    // display comes last because it fills in fields of the player, joystick, bonus, weapon, boost
    // and enemy.
    void Lay(engine::Scene& s) {
        LayRig(s);
        if (HasEnemy()) LayEnemy(s);
        LayBonus(s);
        LayDisplay(s);
    }

    void LayRig(engine::Scene& s) {
        rig = &s.CreateObject("Rig");
        rig->GetTransform().SetPosition({0.0f, 1.5f, kRigZ});
        camera = &s.CreateObject("MainCamera", rig).AddComponent<engine::Camera>();
        camera->main = true;
        camera->fieldOfView = 60.0f;
        playerObject = &s.CreateObject("Player", rig);
        playerObject->SetTag("Player");
        auto& box = playerObject->AddComponent<engine::BoxCollider>();
        box.isTrigger = true;
        box.SetSize({3.2f, 1.2f, 3.0f});
        playerObject->AddComponent<engine::Body>();
        playerObject->AddComponent<engine::AudioSource>();
        player = &playerObject->AddComponent<game::Player>();
        player->m_firstPlane = "X";
        // All five sounds share one clip, so played shows that a pickup sounded but not which kind
        // it was.
        for (auto* clip : {&player->m_malusTimer, &player->m_bonusTimer, &player->m_malusSpeed,
                           &player->m_bonusSpeed, &player->m_bonusSound})
            *clip = &pickup;
        playerObject->AddComponent<game::TouchController>();
        m_joystick = &playerObject->AddComponent<game::JoystickController>();
        playerObject->AddComponent<game::GyroController>();
    }

    void LayEnemy(engine::Scene& s) {
        engine::Object& points = s.CreateObject("StartPoints");
        // All four points lie at z -20, behind the rig at 6, and differ only sideways.
        for (float x : {-10.0f, 10.0f, -5.0f, 5.0f}) {
            engine::Object& point = s.CreateObject("Start", &points);
            point.GetTransform().SetPosition({x, 5.0f, -20.0f});
            starts.push_back(&point);
        }
        carrier = &s.CreateObject("Carrier");
        // Far ahead of the station at 10.4, and level with the rig, so the enemy has a way to come
        // before it counts as arrived.
        carrier->GetTransform().SetPosition({0.0f, 1.5f, 600.0f});
        explosion = &s.CreateObject("Explosion", carrier);
        engine::Object& sound = s.CreateObject("ExplosionSound", explosion);
        sound.AddComponent<game::DeleteExplosionSound>();
        sound.AddComponent<engine::AudioSource>().SetClip(&boom);

        enemyObject = &s.CreateObject("Enemy", carrier);
        // Puts the enemy at y 3.5. Its hull, 0.7 in radius, reaches down to 2.8, while the
        // player's box, 1.2 high around y 1.5, ends at 2.1; the two pass without touching.
        enemyObject->GetTransform().SetLocalPosition({0.0f, kEnemyHeight, 0.0f});
        enemyObject->SetTag("Enemy");
        auto& hull = enemyObject->AddComponent<engine::CapsuleCollider>();
        hull.isTrigger = true;
        hull.direction = engine::CapsuleCollider::Axis::Z;
        hull.SetRadius(0.7f);
        hull.SetHeight(3.6f);
        enemyObject->AddComponent<engine::Body>();
        enemyObject->AddComponent<engine::AudioSource>().SetClip(&arrival);
        enemy = &enemyObject->AddComponent<game::Enemy>();
        for (engine::Object* point : starts)
            enemy->m_startPositions.emplace_back(point);
        enemy->m_explosion = explosion;
        enemy->m_firstPlane = "X";
        // The index in this list is the aircraft's number, as with the texture folders.
        for (int n = 0; n < kAircraft; ++n)
            materials.push_back(std::make_shared<engine::Material>());
        enemy->m_materials = materials;
    }

    void LayBonus(engine::Scene& s) {
        bonusObject = &s.CreateObject("Bonus", rig);
        bonusObject->AddComponent<game::Bonus>();
        weaponHolder = &s.CreateObject("Weapon", bonusObject);
        weaponHolder->AddComponent<engine::AudioSource>();
        weapon = &weaponHolder->AddComponent<game::Weapon>();
        // The order is part of the set-up: burst, charge, launch.
        weapon->m_sounds = {&burst, &charge, &launch};
        weapon->m_flashColor = kFlash;
        missileObject = &s.CreateObject("Missile", weaponHolder);
        missileObject->SetTag("Missile");
        missileObject->AddComponent<engine::SphereCollider>().isTrigger = true;
        missileObject->AddComponent<engine::Body>();
        missile = &missileObject->AddComponent<game::Missile>();
        // In a run without an enemy the missile is left without a target.
        if (enemyObject) missile->m_enemy = enemyObject;
        // The missile and the gun zone start switched off, so neither can touch the enemy before
        // the weapon uses it.
        missileObject->SetActive(false);
        weapon->m_missile = missileObject;
        gunZone = &s.CreateObject("Zone", weaponHolder);
        gunZone->SetTag("Weapon");
        auto& zone = gunZone->AddComponent<engine::BoxCollider>();
        zone.isTrigger = true;
        // Counted from the rig, the zone covers world z 8 to 20 and y 2.5 to 4.5, so an enemy on
        // station at z 10.4 and y 3.5 is inside it.
        zone.center = {0.0f, kEnemyHeight, 8.0f};
        zone.SetSize({2.4f, 2.0f, 12.0f});
        gunZone->SetActive(false);
        weapon->m_machineGunZone = gunZone;
        boostHolder = &s.CreateObject("BoostHolder", bonusObject);
        boostHolder->AddComponent<engine::AudioSource>();
        boost = &boostHolder->AddComponent<game::Boost>();
        boost->m_boostSound = &whoosh;
    }

    void LayDisplay(engine::Scene& s) {
        engine::Object& canvas = s.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        engine::Object& ui = s.CreateObject("UI", &canvas);
        engine::Object& group = s.CreateObject("Game", &ui);
        // These helpers put each control under the "Game" object and return the component, which
        // is what most of the fields below take.
        auto text = [&](const char* name) {
            engine::Object& object = s.CreateObject(name, &group);
            object.AddComponent<engine::UiRect>();
            return &object.AddComponent<engine::Text>();
        };
        auto image = [&](const char* name) {
            return &s.CreateObject(name, &group).AddComponent<engine::Image>();
        };
        // Bottom right, where touches that steer never land.
        auto button = [&](const char* name) {
            engine::Object& object = s.CreateObject(name, &group);
            auto& rect = object.AddComponent<engine::UiRect>();
            rect.SetAnchors({1.0f, 0.0f}, {1.0f, 0.0f});
            rect.SetPivot({1.0f, 0.0f});
            rect.SetSizeDelta({200.0f, 200.0f});
            object.AddComponent<engine::Image>();
            return &object.AddComponent<engine::Button>();
        };
        auto& display = ui.AddComponent<game::Interface>();
        display.m_speed = image("Speed");
        display.m_blackScreen = image("Cover");
        display.m_infoChrono = text("InfoChrono");
        display.m_infoScore = text("InfoScore");
        display.m_speedTxt = text("SpeedTxt");
        display.m_game = group;
        engine::Object& end = s.CreateObject("EndGame", &ui);
        // Hidden from the start; it is the panel for the end of the run.
        end.SetActive(false);
        display.m_endGame = end;
        ui.AddComponent<game::Chronos>().m_player = player;
        ui.AddComponent<game::Score>();
        player->m_debug = text("Debug");

        engine::Object& zone = s.CreateObject("Joystick", &group);
        zone.AddComponent<engine::UiRect>();
        m_joystick->m_joy = &zone.AddComponent<engine::Joystick>();
        m_joystick->m_joyIllu = image("JoystickHint");

        ring = &image("Ring")->GetObject();
        fireButton = button("Fire");
        boostButton = button("BoostButton");
        // One text serves both the weapon's shots and the boosts left, and the ring is shared in
        // the same way. A run keeps at most one of the two holders, so they do not compete for it.
        uses = text("Uses");
        flash = image("Flash");
        // Fully transparent at first, so a flash shows as a change from this colour to kFlash.
        flash->SetColour({0.0f, 0.0f, 0.0f, 0.0f});
        // The Bonus component removes itself at start, so its fields must be filled while the
        // scene is being laid.
        auto* bonus = bonusObject->GetComponent<game::Bonus>();
        bonus->m_fireBtn = fireButton;
        bonus->m_boostBtn = boostButton;
        bonus->m_ammoInfo = uses;
        bonus->m_hover = ring;
        weapon->m_fireBtn = fireButton;
        weapon->m_ammoLeft = uses;
        weapon->m_hoverUi = ring;
        weapon->m_flashScreen = flash;
        boost->m_boostBtn = boostButton;
        boost->m_boostLeft = uses;
        boost->m_hoverUi = ring;
        // From here on only the enemy's message is set up, which a run without an enemy does not
        // have.
        if (!enemy) return;
        message = text("EnemyMessage");
        message->SetColour({0.0f, 0.0f, 0.0f, 0.0f});
        // The chime sits on the message and the arrival sound on the enemy itself, so played tells
        // the two apart by clip and by path.
        message->GetObject().AddComponent<engine::AudioSource>().SetClip(&chime);
        enemy->m_enemyInformationTxt = message;
    }

    Setup m_setup;
    // Declared before m_assets, which reads from this folder, so it is made first and removed
    // after it.
    store_test::TempDir m_assetDir;
    engine::Assets m_assets;
    engine::PhysicsWorld m_physics;
    engine::AudioSystem m_audioSystem;
    engine::UiSystem m_ui;
    // Kept from LayRig so that LayDisplay can give the controller its joystick and hint, which are
    // created later.
    game::JoystickController* m_joystick = nullptr;
    // Last, so that the scene goes before everything it uses.
    std::unique_ptr<testing_support::TestEngine> m_test;
};

}  // namespace combat_test
