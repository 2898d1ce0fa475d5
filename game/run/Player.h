#pragma once

#include <string>
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/run/SpeedChange.h"
#include "game/state/Keys.h"
#include "game/state/RunState.h"

namespace engine {
class AudioClip;
class Collider;
class Engine;
class Object;
}  // namespace engine

namespace game {

class Enemy;
class Interface;

// The player's aircraft. It spawns the model chosen in the hangar, sets the run's starting
// speed, keeps the run state that every run behaviour reads on each tick, reacts to what the
// aircraft flies into, and ends the run. The aircraft never moves forward: the track comes
// to it at Speed.
class Player : public RunEnd {
public:
    enum class SpeedFieldOfView { Less = 0, Equal = 1, More = 2 };

    static constexpr float START_POSITION_X = 0.0f;
    static constexpr float START_POSITION_Y = 1.5f;
    static constexpr float START_POSITION_Z = 6.0f;
    static constexpr std::string_view PLANE_CONTENER = "Planes/InGame/";
    static constexpr float SPEED_MULTIPLICATOR = 1.2f;
    static constexpr float SPEED_BONUS_VALUE = 5.0f;
    static constexpr float SPEED_MALUS_VALUE = 1.0f;
    static constexpr float TIME_ANIMATION_FIELD = 0.1f;
    static constexpr int SCORE_PTS_TO_WIN = 500;
    static constexpr int TIME_PTS_TO_WIN = 100;
    static constexpr int BOOST_PTS_TO_WIN = 100;
    static constexpr int TIME_PTS_TO_LOOSE = 100;
    static constexpr int BOOST_PTS_TO_LOOSE = 100;
    // The chrono changes of a Timer run: "BonusTime" takes MALUS_TIME_VALUE (time off its
    // count-down is good news), "MalusTime" adds BONUS_TIME_VALUE (see ChangeChrono).
    static constexpr float MALUS_TIME_VALUE = -5.0f;
    static constexpr float BONUS_TIME_VALUE = 15.0f;

    using RunEnd::RunEnd;
    std::string_view ClassName() const override { return "Player"; }
    int ExecutionOrder() const override;
    void DeclareFields(engine::FieldVisitor& fields) override;
    void Started() override;
    void TriggerEnter(engine::Collider& other) override;
    void TriggerStay(engine::Collider& other) override;

    // The class-wide run state, reset by each run's started hook.
    static float Speed() { return RunState::Speed(); }
    static void SetSpeed(float speed) { RunState::SetSpeed(speed); }
    static bool Dead() { return RunState::Dead(); }
    static void SetDead(bool dead) { RunState::SetDead(dead); }
    static bool Win() { return RunState::Win(); }
    static void SetWin(bool win) { RunState::SetWin(win); }
    static bool RunOver() { return RunState::Over(); }
    static float SettledSpeed() { return RunState::SettledSpeed(); }
    static float SpeedFactor() { return RunState::SpeedFactor(); }

    // The speed a run starts at, from the store: the aircraft's speed ability in Distance
    // runs and test flights, the difficulty otherwise (an unknown one gives 39 and says so
    // in the log).
    static float StartSpeed(engine::Engine& engine);

    void Death(bool _isEnemy) override;
    void WinTheGame() override;
    void ModifySpeed(SpeedFieldOfView _speedLevel);
    engine::Sequence ChangeField(float _fieldGoal, float _speedGoal);
    void DebugConnect(std::string_view _txt);

    // Scene data.
    engine::Ref<engine::Text> m_debug;
    engine::Ref<engine::Object> m_newHighscore;
    engine::Ref<engine::Object> m_newBestChrono;
    const engine::AudioClip* m_malusTimer = nullptr;
    const engine::AudioClip* m_bonusTimer = nullptr;
    const engine::AudioClip* m_malusSpeed = nullptr;
    const engine::AudioClip* m_bonusSpeed = nullptr;
    const engine::AudioClip* m_bonusSound = nullptr;
    // The hangar's first aircraft, flown when the store names none that exists.
    std::string m_firstPlane;

private:
    // The two contacts that end a run; true when `other` was one of them.
    bool Crash(const engine::Collider& other);
    void PlaySound(const engine::AudioClip* clip);
    // A time pickup's change of the chrono, `timerChange` being the change a Timer run sees.
    void ChangeChrono(float timerChange);
    void SilenceEngine();
    void EndRun();

    // Tells an enemy that is still alive about a speed change of `goal` along the track.
    void PushEnemy(float goal);
    // What becomes of the enemy when the run ends: destroyed with the aircraft that flew
    // into it, otherwise gone for the rest of the run.
    void EndEnemy(bool _isEnemy);

    engine::Ref<Interface> m_uI;
    SpeedChange m_changeField;
    engine::Ref<Enemy> m_enemy;  // Unlimited runs and test flights only
    engine::Ref<engine::Camera> m_camera;
    engine::Ref<engine::AudioSource> m_audio;
    GameMode m_mode = GameMode::Unlimited;
    bool m_sounds = true;

    static inline float m_planeBaseSpeed = 0.0f;
};

}  // namespace game
