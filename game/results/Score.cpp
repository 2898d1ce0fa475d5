#include "game/results/Score.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/store/Store.h"
#include "game/results/Colours.h"
#include "game/state/Keys.h"
#include "game/state/Modes.h"

namespace game {

namespace {

// Read at every call: the mode decides whether there is a score at all.
bool IsTestFlight(Interface& display) {
    return StoredMode(display.GetEngine().GetStore()).trial;
}

}  // namespace

void Score::Started() {
    m_score = 0;
    m_uI = Interface::Of(GetScene());
}

Interface& Score::Display() {
    Interface* display = m_uI.Get();
    if (!display) {
        throw std::logic_error("Score: no run display; the scene's Score has not started");
    }
    return *display;
}

int Score::GetScore() {
    Interface* display = m_uI.Get();
    return display && IsTestFlight(*display) ? 0 : m_score;
}

void Score::Add(int _value) {
    Interface& display = Display();
    if (IsTestFlight(display)) return;
    m_score += _value;
    display.InfoScore(fmt::format("+{}", _value), kGoodNews);
    display.ScoreSet(m_score);
}

void Score::Del(int _value) {
    Interface& display = Display();
    if (IsTestFlight(display)) return;
    m_score = std::max(0, m_score - _value);
    // The message names the amount asked for, even when less was there to take.
    display.InfoScore(fmt::format("-{}", _value), kBadNews);
    display.ScoreSet(m_score);
}

bool Score::Save() {
    Interface& display = Display();
    if (IsTestFlight(display)) return false;
    engine::Store& store = display.GetEngine().GetStore();
    if (store.GetInt(keys::Highscore) >= m_score) return false;
    store.SetInt(keys::Highscore, m_score);
    return true;
}

}  // namespace game
