#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "game/outside/AdSettings.h"

namespace game {

// The loading screen's interstitial: the loading screen asks for it on every third pass
// towards a run, and the game neither waits for nor reacts to its outcome.
class InterstitialAdsScript : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    std::string_view ClassName() const override { return "InterstitialAdsScript"; }
    void Started() override;

    // Shows the service's default placement.
    void PlayPub();

    // Scene data.
    std::string gameId{AdSettings::GameId};
    bool testMode = AdSettings::TestMode;
};

}  // namespace game
