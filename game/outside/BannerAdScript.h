#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "game/outside/AdSettings.h"

namespace game {

// The menu's banner: shown at the top centre as soon as its placement is ready.
class BannerAdScript : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    std::string_view ClassName() const override { return "BannerAdScript"; }
    void Started() override;

    // Initialises the service and shows the banner once ready.
    void PlayBanner();
    // Hides and releases the banner; a banner not yet shown no longer will be.
    void StopBanner();

    // Scene data.
    std::string gameId{AdSettings::GameId};
    std::string placementId{AdSettings::BannerMainMenu};
    bool testMode = AdSettings::TestMode;

private:
    engine::Sequence ShowBannerWhenReady();

    engine::Sequence m_waiting;
};

}  // namespace game
