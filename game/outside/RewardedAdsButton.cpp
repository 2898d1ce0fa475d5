/*
 * Ties a button to one rewarded placement and pays for videos watched to the end. Started looks up
 * the button and the wallet, then registers as a listener; from there the service drives the flow.
 * AdsReady enables the button, a tap asks for the video, and AdsFinished decides whether a reward
 * is due. The paying itself needs the wallet found at start.
 */
#include "game/outside/RewardedAdsButton.h"

#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/services/ads/AdsClient.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "game/state/Inventory.h"
#include "game/state/Keys.h"

namespace game {

namespace {

constexpr std::string_view kWalletObject = "UI";

}  // namespace

void RewardedAdsButton::Started() {
    engine::Engine& engine = GetEngine();
    engine::AdsClient& ads = engine::AdsClient::Of(engine);
    myButton = GetObject().GetComponent<engine::Button>();
    engine::Object* ui = GetScene().Find(kWalletObject);
    // A missing wallet is only logged here, so the button still works; RewardMainMenuVideo checks
    // again before paying.
    m_inventory = ui ? ui->GetComponent<Inventory>() : nullptr;
    if (!m_inventory) {
        engine.GetLog().Print("RewardedAdsButton on \"" + GetObject().Path() +
                              "\": no wallet (Inventory) on the object named \"UI\"");
    }
    if (engine::Button* button = myButton.Get()) {
        // Covers a placement that is ready already; otherwise the button stays disabled until
        // AdsReady.
        button->SetInteractable(ads.IsReady(myPlacementId));
        button->SetAction("RewardedAdsButton.ShowRewardedVideo()", [this] { ShowRewardedVideo(); });
    } else {
        engine.GetLog().Print("RewardedAdsButton on \"" + GetObject().Path() +
                              "\": no button on its object");
    }
    // Registered before Initialize, so that news arriving during initialisation is not missed.
    ads.AddListener(*this);
    ads.Initialize(gameId, true);
}

void RewardedAdsButton::Destroyed() {
    // Find can yield null where Of gives a reference, so there may be no client left to unregister
    // from.
    if (engine::AdsClient* ads = engine::AdsClient::Find(GetEngine())) ads->RemoveListener(*this);
}

void RewardedAdsButton::ShowRewardedVideo() {
    engine::AdsClient::Of(GetEngine()).Show(myPlacementId);
}

void RewardedAdsButton::AdsReady(std::string_view placementId) {
    if (placementId != myPlacementId) return;
    if (engine::Button* button = myButton.Get()) button->SetInteractable(true);
}

void RewardedAdsButton::AdsFinished(std::string_view placementId, engine::ShowResult result) {
    // Results of other placements are ignored, or this button would pay for another one's video.
    if (placementId != myPlacementId) return;
    engine::Log& log = GetEngine().GetLog();
    switch (result) {
        case engine::ShowResult::Finished:
            if (placementId == AdSettings::RewardVideoMainMenu) {
                RewardMainMenuVideo();
            } else if (placementId != AdSettings::RewardVideoContinueGame) {
                // A finished continue-game video passes silently and is not paid here; an
                // identifier that is neither of the two is logged.
                log.Print("Wrong Placement ID name");
            }
            return;
        case engine::ShowResult::Skipped:
            return;
        case engine::ShowResult::Failed:
            log.Print("The ad did not finish due to an error.");
            return;
    }
}

void RewardedAdsButton::RewardMainMenuVideo() {
    Inventory* wallet = m_inventory.Get();
    if (!wallet) {
        // Counting a video whose reward cannot be paid would lose the buck it earns.
        GetEngine().GetLog().Print("RewardedAdsButton: no wallet, the video's reward is not paid");
        return;
    }
    engine::Store& store = GetEngine().GetStore();
    // The count and the reward it pays are kept together.
    engine::Store::Batch reward(store);
    const int32_t count = store.GetInt(keys::RewardVideoMainMenu);
    // Held at INT32_MAX, since signed overflow is undefined.
    const int32_t next = count == INT32_MAX ? count : count + 1;
    store.SetInt(keys::RewardVideoMainMenu, next);
    // The new count decides: going from 0 to 1 pays a buck and the coins, going from 1 to 2 the
    // coins alone.
    if (next % 2 != 0) wallet->AddBucks(REWARD_BUCKS);
    wallet->AddCoins(REWARD_COINS);
}

}  // namespace game
