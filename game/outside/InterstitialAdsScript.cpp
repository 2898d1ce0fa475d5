/*
 * Initialises the advertising service at start and, on request, shows whichever placement it has
 * as default.
 */
#include "game/outside/InterstitialAdsScript.h"

#include "engine/core/Engine.h"
#include "engine/services/ads/AdsClient.h"

namespace game {

void InterstitialAdsScript::Started() {
    engine::AdsClient::Of(GetEngine()).Initialize(gameId, testMode);
}

void InterstitialAdsScript::PlayPub() {
    engine::AdsClient::Of(GetEngine()).Show();
}

}  // namespace game
