#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/ui/Text.h"

namespace engine {
class Object;
}

namespace game {

// Pauses a run: P, a controller's Start or the app going to the background stop the game
// clock and show the pause overlay; its Resume control starts the run again after a 3-2-1
// count the player can see, its Menu control leaves for the menu. Only a run in flight
// pauses; the count runs on the unscaled clock, the game's being stopped.
class RunPause : public engine::Behaviour {
public:
    static constexpr int COUNT_FROM = 3;

    using Behaviour::Behaviour;
    std::string_view ClassName() const override { return "RunPause"; }
    void DeclareFields(engine::FieldVisitor& fields) override;
    void Started() override;
    void FrameTick() override;
    void Destroyed() override;

    void Pause();
    // Hides the overlay and counts 3-2-1 before the run goes on.
    void Resume();
    // Leaves the paused run for the menu, through the loading screen.
    void Menu();

    bool Paused() const { return m_paused; }
    bool Counting() const { return m_countLeft > 0.0f; }

    // Scene data.
    engine::Ref<engine::Object> m_overlay;  // "Paused", Resume, Menu
    engine::Ref<engine::Text> m_count;      // the 3-2-1, hidden otherwise

private:
    void ShowCount();

    bool m_paused = false;
    float m_countLeft = 0.0f;
};

}  // namespace game
