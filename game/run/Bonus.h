#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace engine {
class Object;
}

namespace game {

// The bonus object's set-up at run start: it keeps what the aircraft's bonus ("None",
// "Boost" or one of the three weapons) needs and removes the rest. Its first child is the
// weapon holder, its second the boost holder. Weapons serve only where there is an enemy,
// in Unlimited runs and test flights.
class Bonus : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    std::string_view ClassName() const override { return "Bonus"; }
    int ExecutionOrder() const override;
    void DeclareFields(engine::FieldVisitor& fields) override;
    void Started() override;

    // Scene data.
    engine::Ref<engine::Button> m_fireBtn;
    engine::Ref<engine::Button> m_boostBtn;
    engine::Ref<engine::Text> m_ammoInfo;  // the uses left
    engine::Ref<engine::Object> m_hover;   // the highlight ring of a ready control

private:
    // Switched off at once, so that nothing of it starts, and removed at the frame's end.
    void Discard(engine::Object* object);
};

}  // namespace game
