#include "game/run/Boost.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/MainCamera.h"
#include "engine/store/Store.h"
#include "game/combat/Enemy.h"
#include "game/run/Player.h"
#include "game/state/AircraftInUse.h"
#include "game/state/Modes.h"

namespace game {

namespace {

constexpr int kTestFlightBoosts = 99;
constexpr float kFieldGoal = 70.0f;
constexpr float kHoldSeconds = 2.0f;
constexpr float kEnemyPush = -3.3f;  // towards the player

}  // namespace

void Boost::DeclareFields(engine::FieldVisitor& fields) {
    fields.Required("m_boostBtn", m_boostBtn);
    fields.Required("m_boostSound", m_boostSound);
    fields.Required("m_boostLeft", m_boostLeft);
    fields.Required("m_hoverUi", m_hoverUi);
}

void Boost::Started() {
    engine::Store& store = GetEngine().GetStore();
    const Mode& mode = StoredMode(store);
    m_mode = mode.id;
    m_enemy = Enemy::InRun(GetScene(), m_mode);
    m_audio = GetObject().GetComponent<engine::AudioSource>();
    m_camera = engine::MainCamera(GetScene());
    m_available = true;
    m_nbMax = mode.trial ? kTestFlightBoosts
                         : store.GetInt(keys::NbBonusPlane(FlownAircraftIndex(store, m_mode)));
    // Without a boost to give, the highlight would point at a button that does nothing.
    ShowReady(m_nbMax > 0);
    m_boostLeft->SetText(std::to_string(m_nbMax));
}

void Boost::Booster() {
    // A press while a boost is under way spends nothing.
    if (m_nbMax <= 0 || !m_available) return;
    --m_nbMax;
    m_boostLeft->SetText(std::to_string(m_nbMax));
    m_available = false;
    ShowReady(false);
    if (Enemy* enemy = m_enemy.Get(); enemy && !enemy->Dead()) enemy->SetSpeedGoal(kEnemyPush);
    ChangeField(kFieldGoal, Player::Speed() + SPEED_BONUS_VALUE);
}

engine::Sequence Boost::ChangeField(float _fieldGoal, float _speedGoal) {
    // The boost's sound plays whatever the sound switch says.
    if (engine::AudioSource* audio = m_audio.Get(); audio && m_boostSound)
        audio->PlayOneShot(*m_boostSound);
    // The speed it adds is a lasting change in every mode.
    return m_change.Start(*this, m_camera,
                          {.fieldGoal = _fieldGoal,
                           .riseSeconds = TIME_ANIMATION_FIELD,
                           .holdSeconds = kHoldSeconds,
                           .lasting = _speedGoal - Player::Speed()},
                          [this] {
                              m_available = true;
                              if (m_nbMax > 0) ShowReady(true);
                          });
}

void Boost::ShowReady(bool ready) {
    m_boostBtn->SetInteractable(ready);
    m_hoverUi->SetActive(ready);
}

}  // namespace game
