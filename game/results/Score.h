#pragma once

#include "engine/core/Behaviour.h"
#include "game/results/Interface.h"

namespace game {

// The run's score, kept class-wide so that any run behaviour changes it without holding a
// reference. Each change is announced on the run display; at the end of a run the best
// score is stored under "Highscore". A test flight keeps no score.
class Score : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    std::string_view ClassName() const override { return "Score"; }
    void Started() override;

    // Outside a run scene (before its Score starts, or once the scene is gone) GetScore
    // gives the last run's score, and the other operations, which need the run's display,
    // throw std::logic_error.
    static int GetScore();
    static void Add(int _value);
    static void Del(int _value);
    // True when the score beat the stored "Highscore" and replaced it.
    static bool Save();

    static inline int m_score = 0;  // never below 0
    static inline engine::Ref<Interface> m_uI;

private:
    static Interface& Display();
};

}  // namespace game
