/*
 * Takes one enemy aircraft at a time through four states, stepped by PhysicsTick. Create moves it
 * from Waiting to Arriving once the run is fast enough, FlyIn attaches it to the player rig as
 * OnStation, and HoldStation lets it drift there. Speed changes, trigger hits and the laser end
 * the stay: an overtaken or fled enemy returns straight to Waiting, a destroyed one passes through
 * Wreck first. The carrier does the moving, while one model and one collider are switched on and
 * off. Started must run first, since it finds the objects the rest relies on.
 */
#include "game/combat/Enemy.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include <fmt/format.h>
#include <glm/common.hpp>

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/store/Store.h"
#include "game/combat/Missile.h"
#include "game/results/Colours.h"
#include "game/results/Score.h"
#include "game/state/AircraftInUse.h"
#include "game/state/Modes.h"
#include "game/state/Roll.h"
#include "game/state/RunState.h"
#include "game/state/Tween.h"

namespace game {

namespace {

constexpr float kModelScale = 1.5f;
constexpr float kModelVolume = 0.1f;
constexpr glm::vec3 kStation{0.0f, 0.0f, 4.4f};  // from the player rig
constexpr float kArrivalRate = 0.25f;            // of the way per second: 4 seconds in all
constexpr float kDriftReached = 0.01f;
constexpr float kFirstDrift = 1.0f;
constexpr float kDrift = 1.5f;
constexpr float kDriftHeight = 0.1f;
constexpr float kDriftMinSeconds = 5.0f;
constexpr float kDriftMaxSeconds = 10.0f;
constexpr float kFleeDistance = 12.0f;  // ahead of the rig
constexpr float kWreckGone = -150.0f;   // world z
constexpr int kOvertakePoints = 1000;
constexpr int kFledPoints = 1000;
constexpr int kKillPoints = 2000;
constexpr int kCrashPoints = 500;
constexpr int kGunPoints = 1000;
constexpr int kMissilePoints = 1500;
constexpr glm::vec4 kTransparent{0.0f, 0.0f, 0.0f, 0.0f};

}  // namespace

void Enemy::DeclareFields(engine::FieldVisitor& fields) {
    fields.Required("m_startPositions", m_startPositions);
    fields.Required("m_explosion", m_explosion);
    fields.Required("m_enemyInformationTxt", m_enemyInformationTxt);
    // all_of is true for an empty list, so emptiness is tested separately: no materials at all, or
    // a single null one, counts as not wired.
    const bool painted = !m_materials.empty() &&
                         std::all_of(m_materials.begin(), m_materials.end(),
                                     [](const auto& material) { return material != nullptr; });
    fields.Value("m_materials", painted, engine::Need::Required);
}

Enemy* Enemy::InRun(const engine::Scene& scene, GameMode mode) {
    if (!ModeOf(mode).enemy) return nullptr;
    engine::Object* object = scene.FindWithTag("Enemy");
    return object ? object->GetComponent<Enemy>() : nullptr;
}

// Has no null check of its own; Started throws when the parent is missing.
engine::Object& Enemy::Carrier() const {
    return *GetObject().Parent();
}

void Enemy::Started() {
    engine::Engine& engine = GetEngine();
    engine::Store& store = engine.GetStore();
    engine::Assets& assets = engine.GetAssets();
    engine::Object& self = GetObject();
    engine::Object* player = GetScene().FindWithTag("Player");
    m_collider = self.GetComponent<engine::Collider>();
    if (!self.Parent() || !m_collider || !player || !player->Parent()) {
        throw std::logic_error(fmt::format(
            "Enemy on \"{}\" needs a carrier as its parent, a collider of its own, and a "
            "player tagged \"Player\" on a rig",
            self.Path()));
    }

    m_mode = StoredMode(store).id;
    // The enemy mirrors the player's aircraft, read as the player reads it (the player says
    // in the log what the store held wrong).
    const int n = FlownAircraftIndex(store, m_mode);
    m_rank = n;
    // A negative index turns into a huge size_t, so this one comparison refuses indices off either
    // end.
    if (static_cast<size_t>(n) >= m_materials.size()) {
        throw std::logic_error(
            fmt::format("Enemy on \"{}\": no material for aircraft {} ({} wired)", self.Path(), n,
                        m_materials.size()));
    }
    // For aircraft 2 this loads "Textures/2/0" to "Textures/2/3", the paint schemes Create draws
    // from.
    for (size_t i = 0; i < m_texturesAvailable.size(); ++i) {
        m_texturesAvailable[i] =
            assets.LoadTexture(fmt::format("{}{}/{}", TEXTURES, n, static_cast<int>(i)));
    }
    m_material = m_materials[static_cast<size_t>(n)];

    const std::string enemyPrefabs = std::string(PLANE_CONTENER) + "Enemy_";
    const std::string path =
        enemyPrefabs + FlownAircraftName(engine, m_mode, enemyPrefabs, m_firstPlane);
    // Built once and reused: Create shows the model and HideAircraft hides it, so no enemy has to
    // be instantiated mid-run.
    engine::Object& model = GetScene().Instantiate(assets.Load(path), &self);
    engine::Transform& modelTransform = model.GetTransform();
    modelTransform.SetLocalScale(modelTransform.LocalScale() * kModelScale);
    if (auto* engineSound = model.GetComponent<engine::AudioSource>())
        engineSound->SetVolume(kModelVolume);
    model.SetActive(false);
    m_model = model;
    m_collider->SetEnabled(false);

    m_timer = 0.0f;
    m_player = player->Parent();
    // The carrier joins the rig on station: room for it now, not mid-run.
    m_player->ReserveChildren(m_player->Children().size() + 1);
    m_camera = m_player->Child(0);
    m_state = State::Waiting;
    m_speedCreateTarget = BASE_SPEED_TO_CREATE;

    // Each explosion plays the effect's sound, unless sound effects are off and the sound
    // object has already gone with them.
    m_explosionSound = m_explosion->GetComponentInChildren<engine::AudioSource>(true);
    m_explosion->SetActive(false);
    m_arrivalSound = self.GetComponent<engine::AudioSource>();
    m_messageSound = m_enemyInformationTxt->GetObject().GetComponent<engine::AudioSource>();
}

void Enemy::PhysicsTick() {
    const float dt = GetEngine().GetTime().FixedStep();
    // Create comes before the switch, so a new enemy takes its first step in the same tick. Dead
    // also holds for a wreck, but Create refuses that state, so the next enemy waits until the
    // wreck is gone.
    if (Dead() && RunState::Speed() >= m_speedCreateTarget) Create();
    engine::Transform& carrier = Carrier().GetTransform();
    switch (m_state) {
        case State::OnStation:
            HoldStation(carrier, dt);
            break;
        case State::Arriving:
            FlyIn(carrier, dt);
            break;
        case State::Wreck:
            ScrollWreck(carrier, dt);
            break;
        case State::Waiting:
            break;
    }
}

// Eases towards m_goal, which is local to the rig in this state. Each tick covers the share t of
// the distance still left, not of the whole way: with 8 seconds chosen, t is 0.25 after 2 seconds,
// and a gap of 1 unit shrinks to 0.75 in that tick alone. The carrier so arrives well before the
// time is up, and coming within 0.01 in x picks the next target.
void Enemy::HoldStation(engine::Transform& carrier, float dt) {
    const glm::vec3 local = carrier.LocalPosition();
    if (std::abs(local.x - m_goal.x) <= kDriftReached)
        ChooseDrift(GetEngine().GetRandom().Range(-kDrift, kDrift));
    // From wherever it is now, so the carrier eases into the target.
    const float t = std::clamp(m_timer / m_timeToChangeSide, 0.0f, 1.0f);
    // z is the carrier's own, not the goal's, so that a move by ChangeSpeed along the track is not
    // undone.
    carrier.SetLocalPosition(
        {glm::mix(local.x, m_goal.x, t), glm::mix(local.y, m_goal.y, t), local.z});
    m_timer += dt;
    SetRoll(GetObject(), RollFor(m_direction, m_rank, ROTATION_MAX));
}

void Enemy::FlyIn(engine::Transform& carrier, float dt) {
    // The station follows the rig as it slides.
    m_goal = m_player->GetTransform().Position() + kStation;
    // At 2 seconds the factor is 0.5; from 4 seconds on it is clamped to 1 and the carrier lands
    // on the goal, which Same then detects.
    carrier.SetPosition(
        glm::mix(m_startPos, m_goal, std::clamp(m_timer * kArrivalRate, 0.0f, 1.0f)));
    m_timer += dt;
    if (!Same(carrier.Position(), m_goal)) return;
    m_state = State::OnStation;
    m_collider->SetEnabled(true);
    // The parent must change before ChooseDrift, which reads the carrier's local z: from here on
    // m_goal is relative to the rig and no longer a world position.
    Carrier().SetParent(m_player.Get(), true);
    ++m_stay;
    ChooseDrift(GetEngine().GetRandom().Range(-kFirstDrift, kFirstDrift));
}

// At speed 80 a wreck at z 10 takes about two seconds to pass -150. At speed 0 it stays where it
// is, and no new enemy comes meanwhile.
void Enemy::ScrollWreck(engine::Transform& carrier, float dt) {
    carrier.Translate({0.0f, 0.0f, -RunState::Speed() * dt}, true);
    if (carrier.Position().z >= kWreckGone) return;
    m_state = State::Waiting;
    m_explosion->SetActive(false);
    SetCamera();
}

void Enemy::ChooseDrift(float x) {
    engine::Random& random = GetEngine().GetRandom();
    const float y = random.Range(-kDriftHeight, kDriftHeight);
    m_goal = {x, y, Carrier().GetTransform().LocalPosition().z};
    // Starting the timer over brings t back to 0, so the new drift begins gently. The time chosen
    // below is at least 5 seconds, which keeps the division in HoldStation away from zero.
    m_timer = 0.0f;
    m_timeToChangeSide = random.Range(kDriftMinSeconds, kDriftMaxSeconds);
}

void Enemy::Create() {
    if (m_state != State::Waiting) return;
    // Every start point and every paint scheme can come.
    engine::Random& random = GetEngine().GetRandom();
    const int a = random.Range(0, static_cast<int>(m_startPositions.size()));
    const int b = random.Range(0, static_cast<int>(m_texturesAvailable.size()));
    m_startPos = m_startPositions[static_cast<size_t>(a)]->GetTransform().Position();
    Carrier().GetTransform().SetPosition(m_startPos);
    // Repaints the shared material rather than the model, so whatever else wears this material
    // changes too.
    m_material->mainTexture = m_texturesAvailable[static_cast<size_t>(b)];
    DisplayTextCreate();
    m_state = State::Arriving;
    m_timer = 0.0f;
    m_model->SetActive(true);
    if (engine::AudioSource* sound = m_arrivalSound.Get(); sound && sound->Clip()) sound->Play();
}

void Enemy::SetSpeedGoal(float speed) {
    // During the approach FlyIn sets the whole position on each tick and would overwrite a speed
    // change.
    if (m_state == State::OnStation) ChangeSpeed(speed);
}

engine::Sequence Enemy::ChangeSpeed(float speedGoal) {
    const engine::Time& time = GetEngine().GetTime();
    const int stay = m_stay;
    engine::Transform& carrier = Carrier().GetTransform();
    const float startZ = carrier.Position().z;
    const float endZ = startZ + speedGoal;
    float elapsed = 0.0f;
    while (elapsed < TIME_ANIMATION_FIELD) {
        // Reading the position afresh in each frame keeps the drift HoldStation adds in x and y.
        // elapsed is used directly as the blend factor, which fits only while TIME_ANIMATION_FIELD
        // is 1.
        glm::vec3 p = carrier.Position();
        p.z = glm::mix(startZ, endZ, elapsed);
        carrier.SetPosition(p);
        elapsed += time.FrameTime();
        co_await engine::EndOfFrame{};
        // Once the stay is over (overtaken, lost or destroyed) the change has nothing left
        // to move or to judge: a wreck scrolls away, and an outcome counts once.
        if (m_stay != stay) co_return;
    }
    // The loop ends on a factor below 1, so the exact end is set here.
    glm::vec3 p = carrier.Position();
    p.z = endZ;
    carrier.SetPosition(p);
    const float rigZ = m_player->GetTransform().Position().z;
    if (endZ < rigZ) {
        Overtake();
    } else if (endZ > rigZ + kFleeDistance) {
        GetAway();
    }
}

// Leaving at speed 70 puts the next enemy at 85. Off the rig, a wreck can scroll away instead of
// following the player, and the raised m_stay ends a running ChangeSpeed at its next check.
void Enemy::LeaveStation() {
    m_speedCreateTarget = RunState::Speed() + NEXT_SPEED_TO_CREATE;
    Carrier().SetParent(nullptr, true);
    ++m_stay;
}

void Enemy::HideAircraft() {
    m_model->SetActive(false);
    m_collider->SetEnabled(false);
}

// Tests no state itself: ChangeSpeed compares m_stay before calling, so an enemy destroyed
// meanwhile is not scored again.
void Enemy::Overtake() {
    LeaveStation();
    m_state = State::Waiting;
    Score::Add(kOvertakePoints);
    HideAircraft();
    DisplayText(kGoodNews, "Enemy overtaked!");
}

void Enemy::GetAway() {
    LeaveStation();
    m_state = State::Waiting;
    Score::Del(kFledPoints);
    HideAircraft();
    DisplayText(kBadNews, "Oh no!\nThe enemy has fled!");
}

// The killed flag adds 2000 points for the laser. Hit passes false because it has already added
// its own 500, 1000 or 1500.
void Enemy::Death(bool killed) {
    if (Dead()) return;
    LeaveStation();
    m_state = State::Wreck;
    m_explosion->SetActive(true);
    if (engine::AudioSource* sound = m_explosionSound.Get(); sound && sound->Clip()) sound->Play();
    if (killed) Score::Add(kKillPoints);
    HideAircraft();
}

void Enemy::Laser() {
    DisplayText(kGoodNews, "Enemy destroyed!");
    Death(true);
}

void Enemy::Off() {
    Carrier().SetActive(false);
}

void Enemy::TriggerEnter(engine::Collider& other) {
    Hit(other, true);
}

void Enemy::TriggerStay(engine::Collider& other) {
    Hit(other, false);
}

void Enemy::Hit(const engine::Collider& other, bool entering) {
    // Must come before the scoring: points are added ahead of Death, whose own check would be too
    // late to stop a second award from a contact that is reported again.
    if (Dead()) return;
    engine::Object& hit = other.GetObject();
    if (hit.CompareTag("Environment")) {
        Score::Add(kCrashPoints);
        Death(false);
        DisplayText(kGoodNews, entering ? "Enemy crashed!" : "The enemy\nhas crashed!");
    } else if (hit.CompareTag("Weapon")) {
        Score::Add(kGunPoints);
        Death(false);
        DisplayText(kGoodNews, entering ? "Enemy destroyed!" : "You've destroyed\nthe enemy!");
    } else if (hit.CompareTag("Missile")) {
        Score::Add(kMissilePoints);
        Death(false);
        // Leads to ReloadMissile, which makes the weapon available again after a launch.
        if (auto* missile = hit.GetComponent<Missile>()) missile->Destroy();
        DisplayText(kGoodNews, entering ? "Enemy destroyed!" : "You've destroyed\nthe enemy!");
    }
}

void Enemy::DisplayTextCreate() {
    m_message.Stop();
    m_message =
        Announce("An enemy is around!\nDon't let it go!", "Destroy or overtake it!", kBadNews);
}

void Enemy::DisplayText(const glm::vec4& colour, std::string_view message) {
    // A newer message takes the text over from one still fading.
    m_message.Stop();
    // The message is kept as a view while the fades run, so callers must pass text that outlives
    // them, as the literals here do.
    m_message = Announce(message, {}, colour);
}

// A line takes two fades of a second each, so the arrival message lasts about four seconds and an
// outcome's about two. The colour is passed by value because a caller's reference could be gone
// after the first wait.
engine::Sequence Enemy::Announce(std::string_view first, std::string_view second,
                                 glm::vec4 colour) {
    const engine::Time& time = GetEngine().GetTime();
    const engine::Ref<engine::Text> text = m_enemyInformationTxt;
    if (engine::AudioSource* sound = m_messageSound.Get(); sound && sound->Clip()) sound->Play();
    const std::array<std::string_view, 2> lines{first, second};
    for (std::string_view line : lines) {
        if (line.empty()) continue;
        text->SetText(line);
        const std::array<glm::vec4, 3> fades{kTransparent, colour, kTransparent};
        for (size_t f = 0; f + 1 < fades.size(); ++f) {
            // Each fade starts over at 0; its last step is the one before a second is up.
            float elapsed = 0.0f;
            while (elapsed < TIME_ANIMATION_FIELD) {
                text->SetColour(glm::mix(fades[f], fades[f + 1], elapsed));
                elapsed += time.FrameTime();
                co_await engine::EndOfFrame{};
                // The text may have gone during the wait, so it is tested before the next use.
                if (!text) co_return;
            }
        }
    }
    // The last fade stops just short of transparent; this clears the faint rest.
    text->SetColour(kTransparent);
}

// Eases the camera's local x back to 0 within a second, leaving y and z alone.
engine::Sequence Enemy::SetCamera() {
    const engine::Time& time = GetEngine().GetTime();
    const engine::Ref<engine::Object> camera = m_camera;
    if (!camera) co_return;
    const float startX = camera->GetTransform().LocalPosition().x;
    float elapsed = 0.0f;
    while (elapsed < TIME_ANIMATION_FIELD) {
        glm::vec3 p = camera->GetTransform().LocalPosition();
        p.x = glm::mix(startX, 0.0f, elapsed);
        camera->GetTransform().SetLocalPosition(p);
        elapsed += time.FrameTime();
        co_await engine::EndOfFrame{};
        if (!camera) co_return;
    }
    glm::vec3 p = camera->GetTransform().LocalPosition();
    p.x = 0.0f;
    camera->GetTransform().SetLocalPosition(p);
}

}  // namespace game
