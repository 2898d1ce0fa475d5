#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/services/ads/AdsListener.h"
#include "game/outside/AdSettings.h"

namespace game {

// Plays a rewarded video, without a reward, as soon as its placement is ready.
class RewardedAdsScript : public engine::Behaviour, public engine::AdsListener {
public:
    using Behaviour::Behaviour;
    std::string_view ClassName() const override { return "RewardedAdsScript"; }
    void Started() override;
    void Destroyed() override;

    void AdsReady(std::string_view placementId) override;
    void AdsFinished(std::string_view placementId, engine::ShowResult result) override;

    // Scene data.
    std::string gameId{AdSettings::GameId};
    std::string myPlacementId{AdSettings::RewardedVideo};
    bool testMode = AdSettings::TestMode;
};

}  // namespace game
