#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"

namespace game {

// Keeps an interface element turning in its own plane: the highlight ring of a ready control.
class HoverRotation : public engine::Behaviour {
public:
    static constexpr float ROTATION_SPEED = 100.0f;  // degrees per second

    using Behaviour::Behaviour;
    std::string_view ClassName() const override { return "HoverRotation"; }
    void PhysicsTick() override;
};

}  // namespace game
