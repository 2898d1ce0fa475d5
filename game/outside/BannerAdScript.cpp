/*
 * Shows a banner by polling its placement until it is ready; the pending wait is kept in m_waiting
 * so that it can be cancelled.
 */
#include "game/outside/BannerAdScript.h"

#include "engine/core/Engine.h"
#include "engine/services/ads/AdsClient.h"

namespace game {

namespace {

constexpr float kReadyCheckSeconds = 0.5f;

}  // namespace

void BannerAdScript::Started() {
    PlayBanner();
}

void BannerAdScript::PlayBanner() {
    engine::AdsClient& ads = engine::AdsClient::Of(GetEngine());
    ads.Initialize(gameId, testMode);
    ads.SetBannerPosition(engine::BannerPosition::TopCenter);
    // Ends an earlier wait first, so repeated calls do not leave two polls running.
    m_waiting.Stop();
    m_waiting = ShowBannerWhenReady();
}

void BannerAdScript::StopBanner() {
    // Stopped before hiding, or a pending wait could still bring the banner up afterwards.
    m_waiting.Stop();
    engine::AdsClient::Of(GetEngine()).HideBanner();
}

engine::Sequence BannerAdScript::ShowBannerWhenReady() {
    engine::AdsClient& ads = engine::AdsClient::Of(GetEngine());
    // There is no time limit: a placement ready after 1.2 s is seen at the 1.5 s check.
    while (!ads.IsReady(placementId))
        co_await engine::Seconds{kReadyCheckSeconds};
    ads.ShowBanner(placementId);
}

}  // namespace game
