#pragma once

#include "engine/core/Behaviour.h"

namespace game {

// The state of the run under way, kept class-wide: every run behaviour reads it on each
// tick, and the player's aircraft resets it when a run starts (`Player::Speed()` and its
// fellows read the same values).
class RunState {
public:
    static float Speed() { return m_speed; }
    static void SetSpeed(float speed) { m_speed = speed; }
    static bool Dead() { return m_dead; }
    static void SetDead(bool dead) { m_dead = dead; }
    static bool Win() { return m_win; }
    static void SetWin(bool win) { m_win = win; }

private:
    static inline float m_speed = 0.0f;
    static inline bool m_dead = false;
    static inline bool m_win = false;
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
