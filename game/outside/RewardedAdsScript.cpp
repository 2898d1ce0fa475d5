/*
 * Listens to the advertising service and plays its placement whenever that is reported ready, with
 * no tap needed.
 */
#include "game/outside/RewardedAdsScript.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/ads/AdsClient.h"

namespace game {

void RewardedAdsScript::Started() {
    engine::AdsClient& ads = engine::AdsClient::Of(GetEngine());
    // Listening starts before Initialize, because the ready report is what triggers the video.
    ads.AddListener(*this);
    ads.Initialize(gameId, testMode);
}

void RewardedAdsScript::Destroyed() {
    if (engine::AdsClient* ads = engine::AdsClient::Find(GetEngine())) ads->RemoveListener(*this);
}

void RewardedAdsScript::AdsReady(std::string_view placementId) {
    if (placementId == myPlacementId) engine::AdsClient::Of(GetEngine()).Show(myPlacementId);
}

void RewardedAdsScript::AdsFinished(std::string_view placementId, engine::ShowResult result) {
    // Just a failure of this placement is logged; finished and skipped videos have no effect.
    if (placementId == myPlacementId && result == engine::ShowResult::Failed) {
        GetEngine().GetLog().Print("The ad did not finish due to an error.");
    }
}

}  // namespace game
