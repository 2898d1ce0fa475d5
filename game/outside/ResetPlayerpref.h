#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"

namespace game {

// The developer panel: wipes every saved value, grants a large stock of bucks and a high
// pilot level, or starts the game over from the scene after the first. Only the store
// changes: what the current scene has loaded stays as it was until the next scene loads it.
class ResetPlayerpref : public engine::Behaviour {
public:
    static constexpr int kBoostBucks = 100000;
    static constexpr int kBoostLevel = 50;

    using Behaviour::Behaviour;
    std::string_view ClassName() const override { return "ResetPlayerpref"; }

    void Reset();
    void boost();
    void Play();
};

}  // namespace game
