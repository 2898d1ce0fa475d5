#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/services/ads/AdsConfiguration.h"
#include "engine/services/ads/AdsListener.h"
#include "engine/services/ads/TestAdViews.h"

namespace engine {

class Engine;

// The advertising service client: banner, interstitial and rewarded-video placements,
// and the reports of their outcome to listeners.
//
// No ad network is reachable from the game, so in test mode the client plays its own test
// advertisements: every placement is ready a moment after initialisation, a video shows as
// a full-screen test screen in the current scene (kept across scene changes) for the
// configured time and reports Finished, a rewarded one can be skipped and reports
// Skipped. Out of test mode nothing becomes ready and every show reports Failed. Every
// refusal reports an error naming what was wrong, then Failed.
//
// It joins the engine's frame when made and must stay until the engine runs no more frames.
class AdsClient final : public EngineSystem {
public:
    // Throws std::invalid_argument naming what is wrong with the configuration, and
    // std::logic_error when the engine already has a client.
    AdsClient(Engine& engine, AdsConfiguration configuration);
    ~AdsClient() override;
    AdsClient(const AdsClient&) = delete;
    AdsClient& operator=(const AdsClient&) = delete;

    // The engine's client: Find gives nullptr when it has none, Of throws std::logic_error.
    static AdsClient* Find(const Engine& engine);
    static AdsClient& Of(const Engine& engine);

    // The game identifier is seven decimal digits. Only the first call that succeeds
    // counts; later ones, from other behaviours, change nothing.
    void Initialize(std::string_view gameId, bool testMode);
    bool IsInitialized() const { return m_initialized; }
    bool IsReady(std::string_view placementId) const;

    // Shows the default placement, or the one named.
    void Show();
    void Show(std::string_view placementId);
    // The placement on screen, if any.
    const std::optional<std::string>& Showing() const { return m_showingId; }
    // The test screen's skip control: ends a rewarded video as Skipped.
    void Skip();

    void SetBannerPosition(BannerPosition position) { m_bannerPosition = position; }
    void ShowBanner(std::string_view placementId);
    // Hides and releases the banner.
    void HideBanner();
    bool IsBannerShown() const { return !m_bannerId.empty(); }

    void AddListener(AdsListener& listener);
    void RemoveListener(AdsListener& listener);

    void SceneStarted(Scene& scene) override;
    void AfterFrameTicks(Scene& scene, float frameTime) override;

private:
    struct Report {
        enum class Kind { Ready, Error, Started, Finished } kind;
        std::string text;  // placement, or the error message
        ShowResult result = ShowResult::Failed;
        AdsListener* only = nullptr;  // nullptr: every listener
    };

    const AdPlacement* Placement(std::string_view id) const;
    // Why the placement cannot be shown now as a banner (or as a video), or empty when it can.
    std::string Refusal(std::string_view id, bool banner) const;
    // Logged as well: the game does not show the player what went wrong.
    void ReportError(const std::string& why);
    void Queue(Report report) { m_reports.push_back(std::move(report)); }
    void Deliver();
    bool Listening(AdsListener* listener) const;
    // Whether this frame's time counts for something begun in frame `since`.
    bool Counts(uint64_t since) const;
    void BuildViews(Scene& scene);
    void EndVideo(ShowResult result);

    Engine& m_engine;
    AdsConfiguration m_configuration;
    bool m_initialized = false;
    bool m_testMode = false;
    uint64_t m_initializedFrame = 0;
    float m_sinceInitialized = 0.0f;
    bool m_ready = false;
    std::vector<AdsListener*> m_listeners;
    std::vector<Report> m_reports;

    std::optional<std::string> m_showingId;
    bool m_skippable = false;
    uint64_t m_showFrame = 0;
    float m_shownSeconds = 0.0f;
    TestAdView m_adView;

    std::string m_bannerId;
    BannerPosition m_bannerPosition = BannerPosition::TopCenter;
    Ref<Object> m_bannerView;
};

}  // namespace engine
