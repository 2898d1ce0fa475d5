#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"

namespace game {

// Spins a part (an aircraft's propeller) at constant speeds about its own axes.
class Propeller : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    std::string_view ClassName() const override { return "Propeller"; }
    void FrameTick() override;

    // Scene data: degrees per second about the object's own x, y and z axes.
    float m_xSpeed = 0.0f;
    float m_ySpeed = 0.0f;
    float m_zSpeed = 0.0f;
};

}  // namespace game
