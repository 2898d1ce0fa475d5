#pragma once

#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/run/SpeedChange.h"
#include "game/state/Keys.h"

namespace engine {
class AudioClip;
class Object;
}  // namespace engine

namespace game {

class Enemy;

// The boost button of an aircraft whose bonus is the boost: each press, up to the
// aircraft's uses per run, adds 7.5 to the speed for the rest of the run, with a short
// widening of the camera's view, and pushes an enemy on station back. The button comes
// back once a boost has run its course (0.1 + 2 + 1 seconds).
class Boost : public engine::Behaviour {
public:
    static constexpr float SPEED_BONUS_VALUE = 7.5f;
    static constexpr float TIME_ANIMATION_FIELD = 0.1f;

    using Behaviour::Behaviour;
    std::string_view ClassName() const override { return "Boost"; }
    void DeclareFields(engine::FieldVisitor& fields) override;
    void Started() override;

    // The boost button's handler.
    void Booster();
    engine::Sequence ChangeField(float _fieldGoal, float _speedGoal);

    int BoostsLeft() const { return m_nbMax; }
    bool Ready() const { return m_available; }

    // Scene data.
    engine::Ref<engine::Button> m_boostBtn;
    const engine::AudioClip* m_boostSound = nullptr;
    engine::Ref<engine::Text> m_boostLeft;
    engine::Ref<engine::Object> m_hoverUi;

private:
    void ShowReady(bool ready);

    engine::Ref<Enemy> m_enemy;
    bool m_available = true;
    int m_nbMax = 0;
    GameMode m_mode = GameMode::Unlimited;
    engine::Ref<engine::AudioSource> m_audio;
    engine::Ref<engine::Camera> m_camera;
    SpeedChange m_change;
};

}  // namespace game
