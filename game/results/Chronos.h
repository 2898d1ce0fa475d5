#pragma once

#include "engine/core/Behaviour.h"
#include "game/state/Keys.h"

namespace game {

class Interface;
class RunEnd;

// The run's chrono in seconds, kept class-wide. It counts up from 0 in Unlimited runs and
// down from the run's start value otherwise; a count-down that reaches 0 ends the run
// through the player's aircraft: lost in Distance runs and test flights, won in Timer runs.
class Chronos : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    std::string_view ClassName() const override { return "Chronos"; }
    void DeclareFields(engine::FieldVisitor& fields) override;
    void Started() override;
    void FrameTick() override;

    // Announces a change of the chrono and applies it, never leaving it below 0. Needs a
    // started chrono in the running scene; throws std::logic_error otherwise.
    static void ModifyTime(float _time);

    static inline float TimerValue = 0.0f;

    // Scene data: without it a count-down that reaches 0 only stops there.
    engine::Ref<RunEnd> m_player;

private:
    bool m_timerIncrease = false;
    engine::Ref<Interface> m_uI;
    GameMode m_mode = GameMode::Unlimited;
    // The chrono of the running scene, through which the class-wide change finds its display.
    static inline engine::Ref<Chronos> m_running;
};

}  // namespace game
