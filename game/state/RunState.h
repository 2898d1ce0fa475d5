#pragma once

#include "engine/core/Behaviour.h"

namespace game {

// The state of the run under way, kept class-wide: every run behaviour reads it on each
// tick, and the player's aircraft resets it when a run starts (`Player::Speed()` and its
// fellows read the same values).
//
// The speed is the settled speed (the start speed plus every lasting change so far: boosts,
// and in growth runs the speed pickups and the growth) times the factor of the one passing
// change under way (a Distance or test-flight pickup). Once the run has ended nothing
// changes it but SetSpeed.
class RunState {
public:
    static float Speed() { return m_speed; }
    // Sets the speed the run has settled at, with no passing change under way.
    static void SetSpeed(float speed) {
        m_speed = speed;
        m_settledSpeed = speed;
        m_speedFactor = 1.0f;
    }
    static bool Dead() { return m_dead; }
    static void SetDead(bool dead) { m_dead = dead; }
    static bool Win() { return m_win; }
    static void SetWin(bool win) { m_win = win; }

    // True once the run has ended, by a crash (a test flight's too) or a win: from then on
    // no speed, view or chrono change acts.
    static bool Over() { return m_ended || m_dead || m_win; }
    static void SetEnded(bool ended) { m_ended = ended; }

    static float SettledSpeed() { return m_settledSpeed; }
    // A lasting change of the speed.
    static void AddSpeed(float delta) {
        if (Over()) return;
        m_settledSpeed += delta;
        m_speed = m_settledSpeed * m_speedFactor;
    }
    // The passing change's factor, 1 without one.
    static float SpeedFactor() { return m_speedFactor; }
    static void SetSpeedFactor(float factor) {
        if (Over()) return;
        m_speedFactor = factor;
        m_speed = m_settledSpeed * m_speedFactor;
    }

    // The main camera's view as the run's scene set it, to which every change returns.
    static float SceneFieldOfView() { return m_sceneFieldOfView; }
    static void SetSceneFieldOfView(float field) { m_sceneFieldOfView = field; }

private:
    static inline float m_speed = 0.0f;
    static inline float m_settledSpeed = 0.0f;
    static inline float m_speedFactor = 1.0f;
    static inline bool m_dead = false;
    static inline bool m_win = false;
    static inline bool m_ended = false;
    static inline float m_sceneFieldOfView = 60.0f;
};

// The behaviour that ends a run: the player's aircraft. The chrono and the track, which may
// not know the aircraft, end a run through it.
class RunEnd : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    // Lost, by flying into the enemy when `_isEnemy`.
    virtual void Death(bool _isEnemy) = 0;
    virtual void WinTheGame() = 0;
};

}  // namespace game
