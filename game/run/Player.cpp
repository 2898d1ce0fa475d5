#include "game/run/Player.h"

#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/store/Store.h"
#include "game/ExecutionOrder.h"
#include "game/combat/Enemy.h"
#include "game/results/Chronos.h"
#include "game/results/Interface.h"
#include "game/results/Score.h"
#include "game/state/AircraftInUse.h"
#include "game/state/Modes.h"

namespace game {

namespace {

constexpr float kModelScale = 1.5f;
// Field of view of each kind of speed change.
constexpr float kFieldMore = 70.0f;
constexpr float kFieldEqual = 60.0f;
constexpr float kFieldLess = 55.0f;
// How long the changed field of view and speed are held.
constexpr float kHoldSeconds = 1.0f;
// How far along the track a boost pushes the enemy back, and a brake pulls it ahead.
constexpr float kEnemyPush = 3.3f;

}  // namespace

int Player::ExecutionOrder() const {
    return kOrderRunState;
}

void Player::DeclareFields(engine::FieldVisitor& fields) {
    fields.Required("m_debug", m_debug);
    fields.Optional("m_newHighscore", m_newHighscore);
    fields.Optional("m_newBestChrono", m_newBestChrono);
    fields.Required("m_malusTimer", m_malusTimer);
    fields.Required("m_bonusTimer", m_bonusTimer);
    fields.Required("m_malusSpeed", m_malusSpeed);
    fields.Required("m_bonusSpeed", m_bonusSpeed);
    fields.Required("m_bonusSound", m_bonusSound);
}

float Player::StartSpeed(engine::Engine& engine) {
    engine::Store& store = engine.GetStore();
    const Mode& mode = StoredMode(store);
    if (!mode.speedGrowth) {
        // In 32-bit float, in this order: add, multiply, divide.
        float speed = store.GetFloat(keys::SpeedCur(mode.id)) + 27.0f;
        speed = speed * 123.0f;
        return speed / 100.0f;
    }
    const std::string difficulty = store.GetString(keys::Difficulty);
    if (difficulty == "Normal") return 39.0f;
    if (difficulty == "Hard") return 55.0f;
    engine.GetLog().Print("Difficulty unknowned, Speed set to 39");
    return 39.0f;
}

void Player::Started() {
    engine::Engine& engine = GetEngine();
    engine::Store& store = engine.GetStore();
    engine::Object& self = GetObject();
    engine::Object* rig = self.Parent();
    engine::Object* cameraObject = rig ? rig->Child(0) : nullptr;
    m_camera = cameraObject ? cameraObject->GetComponent<engine::Camera>() : nullptr;
    m_audio = self.GetComponent<engine::AudioSource>();
    if (!m_camera || !m_audio) {
        throw std::logic_error(fmt::format(
            "Player on \"{}\" needs a parent rig whose first child carries the main camera, "
            "and an audio source of its own",
            self.Path()));
    }
    m_mode = StoredMode(store).id;
    m_sounds = store.GetInt(keys::AllGameSounds) == 1;
    m_enemy = Enemy::InRun(GetScene(), m_mode);

    // A store naming no aircraft (emptied by a reset, edited outside) flies the first one, as
    // the hangar does; an index outside the hangar banks and arms as the first one.
    const std::string planePrefabs = std::string(PLANE_CONTENER) + "Plane_";
    const std::string stored = store.GetString(keys::Plane(m_mode));
    const std::string flown = FlownAircraftName(engine, m_mode, planePrefabs, m_firstPlane);
    if (flown != stored) {
        engine.GetLog().Print("No aircraft named \"" + stored + "\" to fly: " + flown + " flies");
    }
    const int storedIndex = store.GetInt(keys::PlaneNum(m_mode));
    if (FlownAircraftIndex(store, m_mode) != storedIndex) {
        engine.GetLog().Print("No aircraft " + std::to_string(storedIndex) +
                              " in the hangar: the run takes aircraft 0's bank and bonus");
    }
    engine::Object& model =
        GetScene().Instantiate(engine.GetAssets().Load(planePrefabs + flown), &self);
    engine::Transform& modelTransform = model.GetTransform();
    modelTransform.SetLocalScale(modelTransform.LocalScale() * kModelScale);

    rig->GetTransform().SetPosition({START_POSITION_X, START_POSITION_Y, START_POSITION_Z});
    RunState::SetEnded(false);
    SetSpeed(StartSpeed(engine));
    m_planeBaseSpeed = Speed();
    RunState::SetSceneFieldOfView(m_camera->fieldOfView);

    m_uI = Interface::Of(GetScene());
    SetDead(false);
    SetWin(false);
    m_debug->SetText("");

    // Without sound effects the model's engine sound goes.
    if (!m_sounds) {
        if (auto* engineSound = model.GetComponent<engine::AudioSource>()) {
            GetScene().Remove(*engineSound);
        }
    }
}

bool Player::Crash(const engine::Collider& other) {
    const engine::Object& hit = other.GetObject();
    if (hit.CompareTag("Environment")) {
        Death(false);
        return true;
    }
    if (hit.CompareTag("Enemy")) {
        // A wreck is no longer anything to fly into.
        const auto* enemy = hit.GetComponent<Enemy>();
        if (!enemy || !enemy->Dead()) Death(true);
        return true;
    }
    return false;
}

void Player::TriggerEnter(engine::Collider& other) {
    // Once the run has ended a pickup changes nothing any more.
    if (Crash(other) || RunOver()) return;
    const engine::Object& hit = other.GetObject();
    // Time and speed pickups count points only where points pay.
    const bool unlimited = ModeOf(m_mode).rewards == Rewards::ByPoints;
    if (hit.CompareTag("BonusScore")) {
        PlaySound(m_bonusSound);
        Score::Add(SCORE_PTS_TO_WIN);
    } else if (hit.CompareTag("BonusTime")) {
        PlaySound(m_bonusTimer);
        if (unlimited) Score::Add(TIME_PTS_TO_WIN);
        ChangeChrono(MALUS_TIME_VALUE);
    } else if (hit.CompareTag("BonusBoost")) {
        PlaySound(m_bonusSpeed);
        if (unlimited) Score::Add(BOOST_PTS_TO_WIN);
        ModifySpeed(SpeedFieldOfView::More);
        PushEnemy(-kEnemyPush);
    } else if (hit.CompareTag("MalusBrake")) {
        PlaySound(m_malusSpeed);
        if (unlimited) Score::Del(BOOST_PTS_TO_LOOSE);
        ModifySpeed(SpeedFieldOfView::Less);
        PushEnemy(kEnemyPush);
    } else if (hit.CompareTag("MalusTime")) {
        PlaySound(m_malusTimer);
        if (unlimited) Score::Del(TIME_PTS_TO_LOOSE);
        ChangeChrono(BONUS_TIME_VALUE);
    }
}

void Player::TriggerStay(engine::Collider& other) {
    Crash(other);
}

void Player::ChangeChrono(float timerChange) {
    // The green clock must help and the red one hurt. A Timer run's count-down is a survival
    // target, so its change counts as written. A Distance run is lost when its count-down
    // ends, so there the change goes the other way. An Unlimited chrono is the time flown,
    // kept as the best time, and a test flight lasts its 20 seconds: no pickup changes them.
    const Mode& mode = ModeOf(m_mode);
    if (mode.trial) return;
    if (mode.chrono == Chrono::DownToWin) {
        Chronos::ModifyTime(timerChange);
    } else if (mode.chrono == Chrono::DownToLoss) {
        Chronos::ModifyTime(-timerChange);
    }
}

void Player::PushEnemy(float goal) {
    if (Enemy* enemy = m_enemy.Get(); enemy && !enemy->Dead()) enemy->SetSpeedGoal(goal);
}

void Player::EndEnemy(bool _isEnemy) {
    Enemy* enemy = m_enemy.Get();
    if (!enemy) return;
    if (_isEnemy) {
        enemy->Death(false);
    } else {
        enemy->Off();
    }
}

void Player::PlaySound(const engine::AudioClip* clip) {
    if (m_sounds && clip && m_audio) m_audio->PlayOneShot(*clip);
}

void Player::ModifySpeed(SpeedFieldOfView _speedLevel) {
    if (RunOver()) return;
    m_changeField.Stop();
    // Distance runs and test flights change the speed for a while around the speed the run
    // has settled at (its start speed and its boosts); growth runs change it for good.
    const bool growth = ModeOf(m_mode).speedGrowth;
    const float settled = SettledSpeed();
    float field = kFieldEqual;
    float speed = growth ? Speed() : settled;
    switch (_speedLevel) {
        case SpeedFieldOfView::More:
            field = kFieldMore;
            speed = growth ? Speed() + SPEED_BONUS_VALUE : settled * SPEED_MULTIPLICATOR;
            break;
        case SpeedFieldOfView::Equal:
            break;
        case SpeedFieldOfView::Less:
            field = kFieldLess;
            speed = growth ? Speed() - SPEED_MALUS_VALUE : settled / SPEED_MULTIPLICATOR;
            break;
    }
    ChangeField(field, speed);
}

engine::Sequence Player::ChangeField(float _fieldGoal, float _speedGoal) {
    SpeedChangeCourse course{
        .fieldGoal = _fieldGoal, .riseSeconds = TIME_ANIMATION_FIELD, .holdSeconds = kHoldSeconds};
    if (ModeOf(m_mode).speedGrowth) {
        course.lasting = _speedGoal - Speed();
    } else if (SettledSpeed() != 0.0f) {
        course.factor = _speedGoal / SettledSpeed();
    }
    return m_changeField.Start(*this, m_camera, course);
}

void Player::Death(bool _isEnemy) {
    if (Dead()) return;
    // A test flight ends without marking the aircraft dead, so each contact ends it again.
    if (ModeOf(m_mode).trial) {
        EndEnemy(_isEnemy);
        EndRun();
        m_uI->EndGame();
        return;
    }
    SetDead(true);
    SilenceEngine();
    engine::Store& store = GetEngine().GetStore();
    engine::Store::Batch records(store);
    const Mode& mode = ModeOf(m_mode);
    if (mode.rewards == Rewards::ByPoints) {
        if (store.GetFloat(keys::UnlimitedBestTime) < Chronos::TimerValue) {
            store.SetFloat(keys::UnlimitedBestTime, Chronos::TimerValue);
            if (engine::Object* marker = m_newBestChrono.Get()) marker->SetActive(true);
        }
        if (Speed() > store.GetFloat(keys::SpeedMax)) store.SetFloat(keys::SpeedMax, Speed());
    }
    // Without the marker the score is not saved.
    if (engine::Object* marker = m_newHighscore.Get()) marker->SetActive(Score::Save());
    if (mode.enemy) EndEnemy(_isEnemy);
    EndRun();
    m_uI->EndGame();
}

void Player::SilenceEngine() {
    // The model carries the engine's drone; a destroyed aircraft's must not go on under the
    // end of the run.
    for (engine::Object* child : GetObject().Children()) {
        if (auto* engineSound = child->GetComponent<engine::AudioSource>()) engineSound->Stop();
    }
}

void Player::WinTheGame() {
    // A disabled body reports no more triggers.
    if (auto* body = GetObject().GetComponent<engine::Body>()) body->SetEnabled(false);
    SetWin(true);
    EndRun();
    m_uI->EndGame();
}

void Player::EndRun() {
    // From here no change under way (a pickup's or a boost's) writes the speed or the view.
    RunState::SetEnded(true);
    m_changeField.Stop();
    SetSpeed(0.0f);
}

void Player::DebugConnect(std::string_view _txt) {
    m_debug->SetText(_txt);
}

}  // namespace game
