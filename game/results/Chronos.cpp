#include "game/results/Chronos.h"

#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/store/Store.h"
#include "game/results/Colours.h"
#include "game/results/Interface.h"
#include "game/state/Modes.h"
#include "game/state/RunState.h"

namespace game {

namespace {

// A test flight lasts this long unless the aircraft crashes first.
constexpr float kTestFlightSeconds = 20.0f;

}  // namespace

void Chronos::DeclareFields(engine::FieldVisitor& fields) {
    fields.Optional("m_player", m_player);
}

void Chronos::Started() {
    engine::Store& store = GetEngine().GetStore();
    const Mode& mode = StoredMode(store);
    m_mode = mode.id;
    const bool hard = store.GetString(keys::Difficulty) == "Hard";
    m_timerIncrease = mode.chrono == Chrono::Up;
    if (m_timerIncrease) {
        TimerValue = 0.0f;
    } else if (mode.trial) {
        TimerValue = kTestFlightSeconds;
    } else {
        TimerValue =
            static_cast<float>(ChronoOnDifficulty(mode, store.GetInt(keys::SetChrono), hard));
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
            // A run already won by its distance is not lost to the chrono after.
            const Chrono chrono = ModeOf(m_mode).chrono;
            if (chrono == Chrono::DownToLoss && !RunState::Win()) {
                player->Death(false);
            } else if (chrono == Chrono::DownToWin) {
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
    const bool endsAgainst = ModeOf(chrono->m_mode).chrono == Chrono::DownToLoss;
    Interface::Of(chrono->GetScene())
        .InfoChrono(fmt::format("{}{}", added ? "+" : "", _time),
                    added == endsAgainst ? kGoodNews : kBadNews);
    TimerValue += _time;
    if (TimerValue < 0.0f) TimerValue = 0.0f;
}

}  // namespace game
