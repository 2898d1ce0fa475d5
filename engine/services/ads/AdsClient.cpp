/*
 * Runs the advertising client as an engine system whose clocks move once a frame. In test mode
 * Initialize lets AfterFrameTicks count towards readiness, and Show and ShowBanner pass through
 * Refusal before they change what is on screen. BuildViews creates whichever views are wanted but
 * absent, both at a request and when a scene starts. Requests only queue their reports; Deliver
 * hands them to the listeners at the end of AfterFrameTicks. Clients are found through a shared
 * list keyed by engine, which the constructor joins and the destructor leaves.
 */
#include "engine/services/ads/AdsClient.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// One client per engine, found by the behaviours through their engine.
std::vector<std::pair<const Engine*, AdsClient*>>& Clients() {
    // Built on the first call, so static objects elsewhere cannot reach it too early. The list
    // owns neither engine nor client.
    static std::vector<std::pair<const Engine*, AdsClient*>> clients;
    return clients;
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

bool IsGameId(std::string_view id) {
    // Plain comparison accepts just the characters 0 to 9, whatever the locale, and copes with
    // negative char values, which isdigit does not.
    return id.size() == 7 &&
           std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Throws at the first problem found. Once it passes, identifiers are unique, so the first match in
// Placement is the only one, and the default placement is known to be a video.
void CheckConfiguration(const AdsConfiguration& c) {
    auto fail = [](const std::string& what) {
        throw std::invalid_argument("advertising configuration: " + what);
    };
    for (size_t i = 0; i < c.placements.size(); ++i) {
        const std::string& id = c.placements[i].id;
        if (id.empty()) fail("placement " + std::to_string(i) + " has no identifier");
        for (size_t j = 0; j < i; ++j) {
            if (c.placements[j].id == id) fail("placement " + Quoted(id) + " is listed twice");
        }
    }
    auto byDefault = std::find_if(c.placements.begin(), c.placements.end(),
                                  [&](const AdPlacement& p) { return p.id == c.defaultPlacement; });
    // An empty placement list ends here too. This test must precede the next one, which
    // dereferences the iterator.
    if (byDefault == c.placements.end()) {
        fail("the default placement " + Quoted(c.defaultPlacement) + " is not a placement");
    }
    if (byDefault->kind == PlacementKind::Banner) {
        fail("the default placement " + Quoted(c.defaultPlacement) + " is a banner, not a video");
    }
    // The negated comparison refuses NaN, for which every ordering test is false; isfinite then
    // refuses infinity, a delay that would never run out. Zero is allowed.
    if (!(c.readySeconds >= 0.0f) || !std::isfinite(c.readySeconds)) {
        fail("readySeconds must be 0 or more, not " + std::to_string(c.readySeconds));
    }
    if (!(c.adSeconds > 0.0f) || !std::isfinite(c.adSeconds)) {
        fail("adSeconds must be more than 0, not " + std::to_string(c.adSeconds));
    }
}

void RemoveView(const Ref<Object>& view) {
    if (Object* root = view.Get()) root->GetScene().Remove(*root);
}

}  // namespace

AdsClient::AdsClient(Engine& engine, AdsConfiguration configuration)
    : m_engine(engine), m_configuration(std::move(configuration)) {
    // Both checks come before registration: a constructor that throws runs no destructor, so an
    // entry made earlier would stay in the list with a dangling pointer.
    CheckConfiguration(m_configuration);
    if (Find(engine)) throw std::logic_error("the engine already has an advertising client");
    Clients().emplace_back(&engine, this);
    engine.AddSystem(*this);
}

AdsClient::~AdsClient() {
    auto& clients = Clients();
    clients.erase(std::remove(clients.begin(), clients.end(),
                              std::pair<const Engine*, AdsClient*>(&m_engine, this)),
                  clients.end());
}

AdsClient* AdsClient::Find(const Engine& engine) {
    for (const auto& [owner, client] : Clients()) {
        if (owner == &engine) return client;
    }
    return nullptr;
}

AdsClient& AdsClient::Of(const Engine& engine) {
    AdsClient* client = Find(engine);
    if (!client) throw std::logic_error("the engine was started without an advertising client");
    return *client;
}

void AdsClient::Initialize(std::string_view gameId, bool testMode) {
    if (m_initialized) return;
    if (!IsGameId(gameId)) {
        ReportError("Advertising: the game identifier " + Quoted(gameId) +
                    " is not seven decimal digits; the service stays uninitialised");
        return;
    }
    m_initialized = true;
    m_testMode = testMode;
    m_initializedFrame = m_engine.GetTime().frameCount;
    // The client counts as initialised even so; later requests are then refused for the missing
    // network, not for coming too early.
    if (!testMode) {
        ReportError(
            "Advertising: no ad network is reachable, so no placement will be ready (test mode "
            "is off)");
    }
}

const AdPlacement* AdsClient::Placement(std::string_view id) const {
    for (const AdPlacement& p : m_configuration.placements) {
        if (p.id == id) return &p;
    }
    return nullptr;
}

bool AdsClient::IsReady(std::string_view placementId) const {
    // Readiness is one flag for all placements, so beyond it only the name has to be known.
    return m_ready && Placement(placementId) != nullptr;
}

// The order decides which reason is given. The null check must precede the kind tests, and the
// test-mode check precedes readiness because m_ready never turns true outside test mode.
std::string AdsClient::Refusal(std::string_view id, bool banner) const {
    const std::string name = Quoted(id);
    if (!m_initialized) return "Advertising: " + name + " asked for before initialisation";
    const AdPlacement* placement = Placement(id);
    if (!placement) return "Advertising: no placement is named " + name;
    if (banner && placement->kind != PlacementKind::Banner) {
        return "Advertising: " + name + " is a video placement, not a banner";
    }
    if (!banner && placement->kind == PlacementKind::Banner) {
        return "Advertising: " + name + " is a banner placement, not a video";
    }
    if (!m_testMode) return "Advertising: " + name + " cannot load: no ad network is reachable";
    if (!m_ready) return "Advertising: " + name + " is not ready yet";
    // Only videos exclude one another; a banner may be requested while a video is showing.
    if (!banner && m_showingId) {
        return "Advertising: " + name + " cannot show while " + Quoted(*m_showingId) +
               " is on screen";
    }
    return {};
}

void AdsClient::ReportError(const std::string& why) {
    m_engine.GetLog().Print(why);
    Queue({Report::Kind::Error, why});
}

void AdsClient::Show() {
    Show(m_configuration.defaultPlacement);
}

void AdsClient::Show(std::string_view placementId) {
    if (std::string why = Refusal(placementId, false); !why.empty()) {
        // Even an unknown placement hears that its show failed.
        ReportError(why);
        // Queued after the error, so listeners hear the reason before the outcome. m_showingId is
        // untouched, so a video already on screen carries on.
        Queue({Report::Kind::Finished, std::string(placementId), ShowResult::Failed});
        return;
    }
    // The identifier and m_skippable must be set before BuildViews, which reads them to decide
    // whether to build the screen and its skip button.
    m_showingId = std::string(placementId);
    m_engine.SetPaused(PauseReason::Advert, true);
    m_skippable = Placement(placementId)->kind == PlacementKind::RewardedVideo;
    m_showFrame = m_engine.GetTime().frameCount;
    m_shownSeconds = 0.0f;
    Queue({Report::Kind::Started, *m_showingId});
    // Without a current scene nothing is built yet; SceneStarted builds the view later.
    if (Scene* scene = m_engine.CurrentScene()) BuildViews(*scene);
}

void AdsClient::Skip() {
    if (m_showingId && m_skippable) EndVideo(ShowResult::Skipped);
}

// Needs a video on screen. The identifier is reset last because the report copies it, and the
// pause lifted is the one Show set under the same reason.
void AdsClient::EndVideo(ShowResult result) {
    RemoveView(m_adView.root);
    m_adView = {};
    m_engine.SetPaused(PauseReason::Advert, false);
    Queue({Report::Kind::Finished, *m_showingId, result});
    m_showingId.reset();
}

void AdsClient::ShowBanner(std::string_view placementId) {
    if (std::string why = Refusal(placementId, true); !why.empty()) {
        ReportError(why);
        return;
    }
    // A banner whose view still exists is left alone, so a newly set position takes effect only
    // when the view is next built, for instance after HideBanner.
    if (m_bannerId == placementId && m_bannerView) return;
    RemoveView(m_bannerView);
    m_bannerView = {};
    m_bannerId = std::string(placementId);
    if (Scene* scene = m_engine.CurrentScene()) BuildViews(*scene);
}

void AdsClient::HideBanner() {
    RemoveView(m_bannerView);
    m_bannerView = {};
    m_bannerId.clear();
}

void AdsClient::AddListener(AdsListener& listener) {
    // Adding a listener twice has no effect, so it never hears a report twice through a double
    // entry. The pointer is not owned: the listener must be removed before it is destroyed.
    if (Listening(&listener)) return;
    m_listeners.push_back(&listener);
    // A listener that comes late still hears of the placements that are ready.
    if (m_ready) {
        for (const AdPlacement& p : m_configuration.placements)
            Queue({Report::Kind::Ready, p.id, ShowResult::Failed, &listener});
    }
}

void AdsClient::RemoveListener(AdsListener& listener) {
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), &listener),
                      m_listeners.end());
}

bool AdsClient::Listening(AdsListener* listener) const {
    return std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end();
}

bool AdsClient::Counts(uint64_t since) const {
    // The starting frame itself is left out, since its time began before the event. Something
    // begun in frame 10 first gains time in frame 11.
    return m_engine.GetTime().frameCount > since;
}

// Can be called at any time: a view that still exists is kept, and one that is wanted but gone is
// built again.
void AdsClient::BuildViews(Scene& scene) {
    // The banner first, so that a full-screen advertisement covers it.
    if (!m_bannerId.empty() && !m_bannerView) {
        m_bannerView = BuildTestBanner(scene, m_bannerPosition);
    }
    if (m_showingId && !m_adView.root) {
        std::function<void()> skip;
        // The button keeps this pointer to the client, so the client must outlive the view.
        if (m_skippable) skip = [this] { Skip(); };
        m_adView = BuildTestAd(scene, std::move(skip));
    }
    // A view rebuilt in a new scene shows the time that remains instead of starting over: with 5
    // seconds configured and 2.25 already shown, 2.75 remain and the label says 3.
    if (Text* countdown = m_adView.countdown.Get()) {
        ShowSecondsLeft(*countdown, m_configuration.adSeconds - m_shownSeconds);
    }
}

void AdsClient::SceneStarted(Scene& scene) {
    // Advertisements stay on screen across scene changes, as the device shows them over
    // the game.
    BuildViews(scene);
}

void AdsClient::AfterFrameTicks(Scene& /*scene*/, float /*frameTime*/) {
    // The advert's own clock goes on while the game under it is paused.
    const float frameTime = m_engine.GetTime().UnscaledFrameTime();
    // With readySeconds at 1 and frames of 0.25 seconds, initialising in frame 10 makes the
    // placements ready in frame 14. Even a delay of 0 waits for frame 11.
    if (m_initialized && m_testMode && !m_ready && Counts(m_initializedFrame)) {
        m_sinceInitialized += frameTime;
        if (m_sinceInitialized >= m_configuration.readySeconds) {
            m_ready = true;
            for (const AdPlacement& p : m_configuration.placements)
                Queue({Report::Kind::Ready, p.id});
        }
    }
    if (m_showingId && Counts(m_showFrame)) {
        m_shownSeconds += frameTime;
        if (m_shownSeconds >= m_configuration.adSeconds) {
            EndVideo(ShowResult::Finished);
        } else if (Text* countdown = m_adView.countdown.Get()) {
            ShowSecondsLeft(*countdown, m_configuration.adSeconds - m_shownSeconds);
        }
    }
    // Comes last, so that Ready and Finished reports queued above are heard in this same frame.
    Deliver();
}

void AdsClient::Deliver() {
    // Reports raised while these are heard go out next frame.
    std::vector<Report> reports;
    reports.swap(m_reports);
    for (const Report& r : reports) {
        // A copy, because a listener may add or remove listeners while it is being called, which
        // would invalidate iteration over m_listeners itself.
        std::vector<AdsListener*> targets =
            r.only ? std::vector<AdsListener*>{r.only} : m_listeners;
        for (AdsListener* listener : targets) {
            // A listener may leave while an earlier one hears the report.
            if (!Listening(listener)) continue;
            switch (r.kind) {
                case Report::Kind::Ready:
                    listener->AdsReady(r.text);
                    break;
                case Report::Kind::Error:
                    listener->AdsError(r.text);
                    break;
                case Report::Kind::Started:
                    listener->AdsStarted(r.text);
                    break;
                case Report::Kind::Finished:
                    listener->AdsFinished(r.text, r.result);
                    break;
            }
        }
    }
}

}  // namespace engine
