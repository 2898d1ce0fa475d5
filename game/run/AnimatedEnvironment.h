#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Behaviour.h"

namespace engine {
struct Material;
}  // namespace engine

namespace game {

// Scrolls a ground texture along the track every frame, wherever it is placed.
class AnimatedEnvironment : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    std::string_view ClassName() const override { return "AnimatedEnvironment"; }
    void DeclareFields(engine::FieldVisitor& fields) override;
    void FrameTick() override;

    // Scene data.
    std::shared_ptr<engine::Material> m_ground;
};

}  // namespace game
