#include "game/results/Chronos.h"

#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/store/Store.h"
#include "game/results/Colours.h"
#include "game/results/Interface.h"
#include "game/state/Constants.h"
#include "game/state/RunState.h"

namespace game {

void Chronos::DeclareFields(engine::FieldVisitor& fields) {
    fields.Optional("m_player", m_player);
}

void Chronos::Started() {
    engine::Store& store = GetEngine().GetStore();
    m_mode = static_cast<GameMode>(store.GetInt(keys::GameMode));
    const bool hard = store.GetString(keys::Difficulty) == "Hard";
    m_timerIncrease = false;
    switch (m_mode) {
        case GameMode::Distance:
            TimerValue = static_cast<float>(store.GetInt(keys::SetChrono) -
                                            (hard ? Constants::HardModeValueModificator : 0));
            break;
        case GameMode::Timer:
            TimerValue = static_cast<float>(store.GetInt(keys::SetChrono) +
                                            (hard ? Constants::HardModeValueModificator : 0));
            break;
        case GameMode::TestFlight:
            TimerValue = 20.0f;
            break;
        default:
            TimerValue = 0.0f;
            m_timerIncrease = true;
            break;
    }
    m_uI = GetObject().GetComponent<Interface>();
    if (!m_uI) {
        throw std::logic_error(
            fmt::format("Chronos on \"{}\" needs the run display (Interface) on the same object",
                        GetObject().Path()));
    }
    m_running = this;
}

void Chronos::FrameTick() {
    // The chrono stops with the run, however it ended.
    if (RunState::Over()) return;
    if (m_timerIncrease) {
        TimerValue += GetEngine().GetTime().FrameTime();
    } else if (TimerValue > 0.0f) {
        TimerValue -= GetEngine().GetTime().FrameTime();
    } else {
        // Repeated on every tick while the count-down stands at 0 and the player lives.
        TimerValue = 0.0f;
        if (RunEnd* player = m_player.Get()) {
            // A Distance run already won by its distance is not lost to the chrono after.
            if (m_mode == GameMode::TestFlight ||
                (m_mode == GameMode::Distance && !RunState::Win())) {
                player->Death(false);
            } else if (m_mode == GameMode::Timer) {
                player->WinTheGame();
            }
        }
    }
    m_uI->ChronoSet(static_cast<int>(TimerValue));
}

void Chronos::ModifyTime(float _time) {
    Chronos* chrono = m_running.Get();
    if (!chrono) throw std::logic_error("Chronos::ModifyTime: no chrono runs in this scene");
    // Added time is good news only where the count-down ends the run against the player.
    const bool added = _time > 0.0f;
    const bool endsAgainst =
        chrono->m_mode == GameMode::Distance || chrono->m_mode == GameMode::TestFlight;
    Interface::Of(chrono->GetScene())
        .InfoChrono(fmt::format("{}{}", added ? "+" : "", _time),
                    added == endsAgainst ? kGoodNews : kBadNews);
    TimerValue += _time;
    if (TimerValue < 0.0f) TimerValue = 0.0f;
}

}  // namespace game
