#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

namespace game {

// Shows the settings store's notice (a file kept aside, progress not being saved) over the
// interface for as long as the store has one.
class StoreNotice : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    std::string_view ClassName() const override { return "StoreNotice"; }
    void DeclareFields(engine::FieldVisitor& fields) override;
    void Started() override;
    void FrameTick() override;

    // Scene data: the panel shown while there is a notice, and its text.
    engine::Ref<engine::Object> m_panel;
    engine::Ref<engine::Text> m_text;

private:
    void Show();

    uint32_t m_shownVersion = 0;
};

}  // namespace game
