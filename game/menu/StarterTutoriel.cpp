/*
 * Walks a first-time player through a fixed row of panels, one press at a time. The started hook
 * removes the object if the game has been played before; otherwise it blocks the main buttons,
 * switches the camera and shows the first panel. Each press then moves m_state on, which doubles
 * as the panel index, until the last panel closes and control returns to the menu.
 */
#include "game/menu/StarterTutoriel.h"

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "game/ExecutionOrder.h"
#include "game/menu/InterfaceMainMenu.h"
#include "game/state/Keys.h"

namespace game {

using T = StarterTutoriel;

// The order here is the order of display, and DeclareFields pairs its names with it by position,
// so both lists must change together.
const std::array<engine::Ref<engine::Object> T::*, T::kPanels>& T::Panels() {
    static const std::array<engine::Ref<engine::Object> T::*, kPanels> panels{
        &T::m_starter, &T::m_level,  &T::m_btnMainMenu, &T::m_money, &T::m_shop,
        &T::m_ranking, &T::m_hangar, &T::m_sound,       &T::m_stats, &T::m_btnPlayGame};
    return panels;
}

int StarterTutoriel::ExecutionOrder() const {
    // With the menu controller: its started hook must read "AlreadyPlay" before the hangar's
    // first started step writes it.
    return kOrderMenu;
}

void StarterTutoriel::DeclareFields(engine::FieldVisitor& fields) {
    static constexpr std::array<std::string_view, kPanels> names{
        "m_starter", "m_level",  "m_btnMainMenu", "m_money", "m_shop",
        "m_ranking", "m_hangar", "m_sound",       "m_stats", "m_btnPlayGame"};
    for (size_t k = 0; k < names.size(); ++k)
        fields.Required(names[k], this->*Panels()[k]);
    fields.Required("m_mainToBlock", m_mainToBlock);
    fields.Required("m_ui", m_ui);
}

// Gives null outside the panel range, which SetShown treats as nothing to do.
engine::Object* StarterTutoriel::PanelOf(int k) const {
    if (k < 0 || k >= kPanels) return nullptr;
    return (this->*Panels()[static_cast<size_t>(k)]).Get();
}

void StarterTutoriel::SetShown(int k, bool shown) {
    if (engine::Object* panel = PanelOf(k)) panel->SetActive(shown);
}

void StarterTutoriel::SetBlocked(bool blocked) {
    for (const engine::Ref<engine::Button>& button : m_mainToBlock) {
        if (engine::Button* b = button.Get()) b->SetInteractable(!blocked);
    }
}

void StarterTutoriel::Started() {
    if (GetEngine().GetStore().GetInt(keys::AlreadyPlay) == 1) {
        GetScene().Remove(GetObject());
        return;
    }
    // Blocked until the last panel closes, so a press that advances the tutorial cannot also work
    // a main button.
    SetBlocked(true);
    SetShown(0, true);
    m_ui->SetCameraTuto();
    for (int k = 1; k < kPanels; ++k)
        SetShown(k, false);
    m_state = State::Starter;
}

void StarterTutoriel::FrameTick() {
    // One press of the primary pointer a frame, however many fingers came down; or Enter,
    // Space or a controller's A.
    if (GetEngine().GetInput().PressedAnywhere()) NextTutoriel();
}

void StarterTutoriel::NextTutoriel() {
    const int k = static_cast<int>(m_state);
    m_state = static_cast<State>(k + 1);
    if (k >= static_cast<int>(State::Exit)) return;
    SetShown(k, false);
    // With ten panels, a press on panel 8 shows panel 9; a press on panel 9 finds no next one and
    // falls through to unblock the menu.
    if (k + 1 < kPanels) {
        SetShown(k + 1, true);
        return;
    }
    SetBlocked(false);
    m_ui->ExitCameraTuto();
    GetObject().SetActive(false);
}

}  // namespace game
