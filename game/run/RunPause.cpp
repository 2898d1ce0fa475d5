/*
 * Holds a run still and lets it go again, moving between three states: flying, paused and counting
 * down. Pause() and Resume() change the state, and FrameTick() watches the key and runs the count,
 * whose end lifts the engine's pause. Paused and counting exclude each other, and the engine stays
 * paused through both.
 */
#include "game/run/RunPause.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/store/Store.h"
#include "game/state/Keys.h"
#include "game/state/RunState.h"

namespace game {

void RunPause::DeclareFields(engine::FieldVisitor& fields) {
    fields.Required("m_overlay", m_overlay);
    fields.Required("m_count", m_count);
}

void RunPause::Started() {
    m_paused = false;
    m_countLeft = 0.0f;
    m_overlay->SetActive(false);
    m_count->GetObject().SetActive(false);
}

void RunPause::FrameTick() {
    engine::Engine& engine = GetEngine();
    const engine::Input& input = engine.GetInput();
    // A controller's Start presses P too.
    const bool key = input.KeyPressed("P");
    if (m_countLeft > 0.0f) {
        m_countLeft -= engine.GetTime().UnscaledFrameTime();
        if (m_countLeft > 0.0f) {
            ShowCount();
        } else {
            m_countLeft = 0.0f;
            m_count->GetObject().SetActive(false);
            engine.SetPaused(engine::PauseReason::Player, false);
        }
        // A key press during the count is dropped: it neither pauses again nor shortens the wait.
        return;
    }
    // Back from the background the run stays paused until the player resumes it.
    if (!m_paused && (key || engine.PausedFor(engine::PauseReason::Background))) {
        Pause();
    } else if (m_paused && key) {
        Resume();
    }
}

void RunPause::Destroyed() {
    // Whatever leaves the scene, the next one runs.
    if (m_paused || m_countLeft > 0.0f) GetEngine().SetPaused(engine::PauseReason::Player, false);
}

void RunPause::Pause() {
    // FrameTick() asks again on each tick the app counts as in the background, so a finished run
    // has to be refused here.
    if (m_paused || m_countLeft > 0.0f || RunState::Over()) return;
    m_paused = true;
    m_overlay->SetActive(true);
    GetEngine().SetPaused(engine::PauseReason::Player, true);
}

void RunPause::Resume() {
    if (!m_paused) return;
    m_paused = false;
    m_overlay->SetActive(false);
    m_countLeft = static_cast<float>(COUNT_FROM);
    m_count->GetObject().SetActive(true);
    ShowCount();
}

void RunPause::Menu() {
    if (!m_paused) return;
    // m_paused stays set, which is what makes Destroyed() lift the engine's pause on the way out.
    engine::Engine& engine = GetEngine();
    engine.GetStore().SetString(keys::LoadLevel, "Menu");
    engine.LoadScene("LoadingScreen");
}

// With 2.4 s left this shows 3. Both callers come here with time left, so 0 is never shown.
void RunPause::ShowCount() {
    // 3, 2, 1: whole seconds left, rounded up.
    m_count->SetText(std::to_string(static_cast<int>(std::ceil(m_countLeft))));
}

}  // namespace game
