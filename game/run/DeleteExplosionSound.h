#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"

namespace game {

// Removes a sound-carrying object (the sound of an explosion effect) as soon as it starts
// while sound effects are switched off.
class DeleteExplosionSound : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    std::string_view ClassName() const override { return "DeleteExplosionSound"; }
    void Started() override;
};

}  // namespace game
