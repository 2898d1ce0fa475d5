#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class Button;
class Object;
}  // namespace engine

namespace game {

class InterfaceMainMenu;

// The first visit's walk through the main menu: an introduction, then one highlight panel
// per element of the main menu, each tap of the screen moving on to the next. Meanwhile the
// main menu's buttons do not react and the camera looks away from the hangar. Later visits
// remove it at once.
class StarterTutoriel : public engine::Behaviour {
public:
    enum class State : int32_t {
        Starter = 0,
        Stage1 = 1,
        Stage2 = 2,
        Stage3 = 3,
        Stage4 = 4,
        Stage5 = 5,
        Stage6 = 6,
        Stage7 = 7,
        Stage8 = 8,
        Stage9 = 9,
        Exit = 10,
    };
    static constexpr int kPanels = 10;

    using Behaviour::Behaviour;
    std::string_view ClassName() const override { return "StarterTutoriel"; }
    int ExecutionOrder() const override;
    void DeclareFields(engine::FieldVisitor& fields) override;
    void Started() override;
    void FrameTick() override;

    void NextTutoriel();

    State CurrentState() const { return m_state; }
    // The panel shown in stage k, introduction first.
    engine::Object* PanelOf(int k) const;

    // --- scene data ---
    engine::Ref<engine::Object> m_starter, m_level, m_btnMainMenu, m_money, m_shop, m_ranking,
        m_hangar, m_sound, m_stats, m_btnPlayGame;
    std::vector<engine::Ref<engine::Button>> m_mainToBlock;
    engine::Ref<InterfaceMainMenu> m_ui;

private:
    static const std::array<engine::Ref<engine::Object> StarterTutoriel::*, kPanels>& Panels();
    void SetBlocked(bool blocked);
    void SetShown(int k, bool shown);

    State m_state = State::Starter;
};

}  // namespace game
