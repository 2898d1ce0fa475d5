#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/services/ads/AdsListener.h"
#include "game/outside/AdSettings.h"

namespace engine {
class Button;
}

namespace game {

class Inventory;

// A button that plays a rewarded video once its placement is ready. A completed main-menu
// video pays 100 coins, and a buck as well whenever it makes the stored count odd.
class RewardedAdsButton : public engine::Behaviour, public engine::AdsListener {
public:
    static constexpr int REWARD_COINS = 100;
    static constexpr int REWARD_BUCKS = 1;

    using Behaviour::Behaviour;
    std::string_view ClassName() const override { return "RewardedAdsButton"; }
    void Started() override;
    void Destroyed() override;

    void ShowRewardedVideo();

    void AdsReady(std::string_view placementId) override;
    void AdsFinished(std::string_view placementId, engine::ShowResult result) override;

    // Scene data.
    std::string gameId{AdSettings::GameId};
    std::string myPlacementId;

    // Found at start.
    engine::Ref<engine::Button> myButton;
    engine::Ref<Inventory> m_inventory;

private:
    void RewardMainMenuVideo();
};

}  // namespace game
