/*
 * Tests the ads client on its own: initialisation, the delay before placements are ready, videos,
 * banners, refusals and the check of its configuration. A call such as Show changes the client's
 * state at once, while its reports reach listeners on a following frame, so the tests step a Frame
 * between acting and reading the reports. Most of them use AdsWorld, which starts an empty scene
 * and attaches a ReportLog, and they look up the test screen's elements by name in the current
 * scene.
 */
#include <gtest/gtest.h>

#include "FlowWorld.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ElementLookup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

using engine::AdsClient;
using flow_test::FlowWorld;
using flow_test::ReportLog;

namespace {

// Used for looking up elements, delivering presses and measuring bounds, so that they all work
// with the same screen size.
const glm::vec2 kScreen{1080.0f, 1920.0f};
// Has to pass the client's check for seven decimal digits, or no placement would become ready in
// these tests.
const std::string kGameId(game::AdSettings::GameId);

// Two empty scenes and a listener on the client; Initialize is left to the test.
struct AdsWorld : FlowWorld {
    ReportLog reports;

    AdsWorld() {
        Add("One", [](engine::Scene&) {});
        Add("Two", [](engine::Scene&) {});
        Start("One");
        Ads().AddListener(reports);
    }
    // The log is a member and is destroyed before the FlowWorld base, so it is taken off the
    // client first.
    ~AdsWorld() { Ads().RemoveListener(reports); }

    // The second argument turns test mode on, without which nothing becomes ready; one second is
    // the full ready delay.
    void Ready() {
        Ads().Initialize(kGameId, true);
        Run(1.0f);
    }
    engine::Object* Element(std::string_view name) {
        return engine::FindElement(Scene(), name, kScreen);
    }
    // A missing element gives "(none)", so a comparison fails with a readable value. An element
    // that is found must carry a Text component, because that is not checked.
    std::string TextOf(std::string_view name) {
        engine::Object* o = Element(name);
        return o ? o->GetComponent<engine::Text>()->GetText() : "(none)";
    }
};

TEST(AdsClient, PlacementsAreReadyAShortDelayAfterInitialisation) {
    AdsWorld w;
    w.Ads().Initialize(kGameId, true);
    EXPECT_TRUE(w.Ads().IsInitialized());
    w.Run(0.9f);
    EXPECT_FALSE(w.Ads().IsReady("RewardVideo_MainMenu"));
    // Initialising sends no report of its own; the first ones come when the delay has passed.
    EXPECT_TRUE(w.reports.reports.empty());
    w.Run(0.1f);
    for (const char* id : {"BannerMainMenu", "video", "RewardVideo_MainMenu",
                           "RewardVideo_ContinueGame", "rewardedVideo"}) {
        EXPECT_TRUE(w.Ads().IsReady(id)) << id;
    }
    EXPECT_FALSE(w.Ads().IsReady("Nope"));
    // The comparison covers the order as well: one ready report for each placement, banner first.
    EXPECT_EQ(w.reports.reports,
              (std::vector<std::string>{"ready BannerMainMenu", "ready video",
                                        "ready RewardVideo_MainMenu",
                                        "ready RewardVideo_ContinueGame", "ready rewardedVideo"}));
    w.Run(3.0f);
    EXPECT_EQ(w.reports.reports.size(), 5u);  // once only
}

TEST(AdsClient, AListenerThatComesLateStillHearsWhatIsReady) {
    AdsWorld w;
    w.Ready();
    ReportLog late;
    w.Ads().AddListener(late);
    EXPECT_TRUE(late.reports.empty());  // reports never arrive inside the call
    w.Frame();
    EXPECT_EQ(late.Of("ready").size(), 5u);
    // The catch-up goes to the newcomer alone; the first listener still has its five reports and
    // no repeats.
    EXPECT_EQ(w.reports.Of("ready").size(), 5u);
    w.Ads().RemoveListener(late);
}

TEST(AdsClient, InitialisingAgainChangesNothing) {
    AdsWorld w;
    w.Ready();
    // Both arguments differ from the first call. Had they been taken over, test mode would be off,
    // which leaves placements unready and reports an error.
    w.Ads().Initialize("7654321", false);
    w.Frame();
    EXPECT_TRUE(w.Ads().IsReady("video"));
    EXPECT_TRUE(w.reports.Of("error").empty());
}

TEST(AdsClient, AMalformedGameIdentifierLeavesTheServiceUninitialised) {
    // Among these are six digits, eight digits, and seven characters of which one is a letter, so
    // both the length and the kind of character are tested.
    for (const char* id : {"", "123456", "12345678", "12a4567"}) {
        AdsWorld w;
        w.Ads().Initialize(id, true);
        w.Run(2.0f);
        EXPECT_FALSE(w.Ads().IsInitialized()) << id;
        EXPECT_FALSE(w.Ads().IsReady("video"));
        std::string error = "Advertising: the game identifier \"" + std::string(id) +
                            "\" is not seven decimal digits; the service stays uninitialised";
        // Comparing the whole list shows that the error comes once and that no ready report
        // follows it in 2 seconds.
        EXPECT_EQ(w.reports.reports, std::vector<std::string>{"error " + error});
        EXPECT_TRUE(w.Logged(error));
    }
}

TEST(AdsClient, ARewardedVideoShowsItsTestScreenAndFinishesAfterItsLength) {
    AdsWorld w;
    w.Ready();
    // Drops the five ready reports so that the next comparison can be exact.
    w.reports.reports.clear();
    w.Ads().Show("RewardVideo_MainMenu");
    // The placement, title and countdown are in place as soon as Show returns; the started report
    // needs the frame below.
    EXPECT_EQ(w.Ads().Showing(), "RewardVideo_MainMenu");
    EXPECT_EQ(w.TextOf("Title"), "TEST ADVERTISEMENT");
    EXPECT_EQ(w.TextOf("Countdown"), "Closes in 5");
    EXPECT_NE(w.Element("Skip"), nullptr);
    w.Frame();
    EXPECT_EQ(w.reports.reports, std::vector<std::string>{"started RewardVideo_MainMenu"});

    // 2 of the 5 seconds leave 3 on the countdown. Another 2.9 bring the total to 4.9 with no
    // finish, and the last 0.1 ends the video.
    w.Run(2.0f);
    EXPECT_EQ(w.TextOf("Countdown"), "Closes in 3");
    w.Run(2.9f);
    EXPECT_TRUE(w.reports.Of("finished").empty());
    w.Run(0.1f);
    EXPECT_EQ(w.reports.Of("finished"),
              std::vector<std::string>{"finished RewardVideo_MainMenu Finished"});
    EXPECT_FALSE(w.Ads().Showing());
    EXPECT_EQ(w.Element("TestAdvertisement"), nullptr);
}

TEST(AdsClient, TheDefaultPlacementIsAnInterstitialWithoutSkip) {
    AdsWorld w;
    w.Ready();
    w.Ads().Show();
    EXPECT_EQ(w.Ads().Showing(), "video");
    EXPECT_NE(w.Element("TestAdvertisement"), nullptr);
    EXPECT_EQ(w.Element("Skip"), nullptr);
    // Has no effect on an interstitial: the video still runs its 5 seconds and ends as Finished,
    // not Skipped.
    w.Ads().Skip();
    w.Run(5.0f);
    EXPECT_EQ(w.reports.Of("finished"), std::vector<std::string>{"finished video Finished"});
}

TEST(AdsClient, TheSkipControlEndsARewardedVideoAsSkipped) {
    AdsWorld w;
    w.Ready();
    w.Ads().Show("rewardedVideo");
    w.Run(1.0f);
    engine::Object* skip = w.Element("Skip");
    ASSERT_NE(skip, nullptr);
    EXPECT_TRUE(skip->GetComponent<engine::Button>()->Press());
    w.Frame();
    EXPECT_EQ(w.reports.Of("finished"), std::vector<std::string>{"finished rewardedVideo Skipped"});
    EXPECT_EQ(w.Element("TestAdvertisement"), nullptr);
    // Runs well past the 5 seconds the video would have lasted, to show that the skipped video
    // does not finish a second time.
    w.Run(6.0f);
    EXPECT_EQ(w.reports.Of("finished").size(), 1u);
}

TEST(AdsClient, TheTestScreenSwallowsPressesMeantForTheGameBeneath) {
    FlowWorld w;
    int pressed = 0;
    w.Add("Game", [&](engine::Scene& s) {
        engine::Object& canvas = s.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<engine::EventSystem>();
        engine::Object& b = s.CreateObject("Play", &canvas);
        b.AddComponent<engine::UiRect>();
        b.AddComponent<engine::Image>();
        b.AddComponent<engine::Button>().SetAction("Test.Play()", [&] { ++pressed; });
    });
    w.Start("Game");
    w.Ads().Initialize(kGameId, true);
    w.Run(1.0f);
    // Looks up the event system anew for each press and returns what DeliverPress returns, which
    // is null when the press is swallowed.
    auto press = [&](glm::vec2 at) {
        return engine::EventSystem::Current(w.Scene())->DeliverPress(at, kScreen);
    };
    // This first press proves that the point hits the button, so the null result for the same
    // point below can only come from the advertisement.
    press({540, 1500});
    EXPECT_EQ(pressed, 1);
    w.Ads().Show("video");
    EXPECT_EQ(press({540, 1500}), nullptr);
    EXPECT_EQ(pressed, 1);
}

TEST(AdsClient, AnAdvertisementStaysOnScreenAcrossASceneChange) {
    AdsWorld w;
    w.Ready();
    w.Ads().Show("RewardVideo_MainMenu");
    w.Run(2.0f);
    w.engine->LoadScene("Two");
    w.Frame();
    EXPECT_EQ(w.Scene().Name(), "Two");
    EXPECT_EQ(w.TextOf("Title"), "TEST ADVERTISEMENT");
    // The countdown carries on over the scene change: 5 less the 2 seconds already played leaves
    // 3, and 3 more seconds finish the video.
    EXPECT_EQ(w.TextOf("Countdown"), "Closes in 3");
    w.Run(3.0f);
    EXPECT_EQ(w.reports.Of("finished"),
              std::vector<std::string>{"finished RewardVideo_MainMenu Finished"});
    EXPECT_EQ(w.Element("TestAdvertisement"), nullptr);
}

TEST(AdsClient, ShowsThatCannotHappenReportAnErrorThenFailed) {
    struct Case {
        const char* what;
        // Brings the client into the state in which the show must be refused.
        std::function<void(AdsWorld&)> before;
        const char* placement;
        const char* error;
    };
    auto ready = [](AdsWorld& w) { w.Ready(); };
    std::vector<Case> cases = {
        {"not initialised", [](AdsWorld&) {}, "video",
         "Advertising: \"video\" asked for before initialisation"},
        {"unknown placement", ready, "Nope", "Advertising: no placement is named \"Nope\""},
        {"a banner", ready, "BannerMainMenu",
         "Advertising: \"BannerMainMenu\" is a banner placement, not a video"},
        {"not ready yet", [](AdsWorld& w) { w.Ads().Initialize(kGameId, true); }, "video",
         "Advertising: \"video\" is not ready yet"},
        {"no network",
         [](AdsWorld& w) {
             // With test mode off the client is initialised but has no network; 2 seconds go past
             // the ready delay, so the refusal is not merely "not ready yet".
             w.Ads().Initialize(kGameId, false);
             w.Run(2.0f);
         },
         "rewardedVideo", "Advertising: \"rewardedVideo\" cannot load: no ad network is reachable"},
        {"another on screen",
         [](AdsWorld& w) {
             w.Ready();
             w.Ads().Show("video");
         },
         "rewardedVideo",
         "Advertising: \"rewardedVideo\" cannot show while \"video\" is on screen"},
    };
    for (const Case& c : cases) {
        AdsWorld w;
        c.before(w);
        // Lets reports caused by the setup arrive, such as the start of "video", so that the clear
        // below removes them and only those of the refused show remain.
        w.Frame();
        w.reports.reports.clear();
        w.Ads().Show(c.placement);
        w.Frame();
        // The order matters: the error with the reason comes first, then the Failed outcome that a
        // waiting caller reacts to.
        EXPECT_EQ(w.reports.reports,
                  (std::vector<std::string>{"error " + std::string(c.error),
                                            "finished " + std::string(c.placement) + " Failed"}))
            << c.what;
        EXPECT_TRUE(w.Logged(c.error)) << c.what;
        // Compared with the refused placement rather than with nothing, because in the last case
        // "video" is rightly still on screen.
        EXPECT_NE(w.Ads().Showing(), c.placement) << c.what;
    }
}

TEST(AdsClient, OutOfTestModeNothingIsEverReady) {
    AdsWorld w;
    w.Ads().Initialize(kGameId, false);
    w.Run(10.0f);
    EXPECT_TRUE(w.Ads().IsInitialized());
    EXPECT_FALSE(w.Ads().IsReady("video"));
    EXPECT_TRUE(w.reports.Of("ready").empty());
    // The failure to load is reported once, not again and again during the 10 seconds.
    EXPECT_EQ(w.reports.Of("error").size(), 1u);
}

TEST(AdsClient, TheBannerShowsAtTheChosenEdgeOnceReadyAndGoesWhenHidden) {
    struct Case {
        engine::BannerPosition position;
        float edge;  // the screen row the strip touches
    };
    for (Case c : {Case{engine::BannerPosition::TopCenter, 1920.0f},
                   Case{engine::BannerPosition::BottomCenter, 0.0f}}) {
        AdsWorld w;
        w.Ads().SetBannerPosition(c.position);
        w.Ads().Initialize(kGameId, true);
        // Asked for before the placement is ready, the banner does not appear; the test asks again
        // after the delay.
        w.Ads().ShowBanner("BannerMainMenu");
        EXPECT_FALSE(w.Ads().IsBannerShown());
        w.Run(1.0f);
        w.Ads().ShowBanner("BannerMainMenu");
        ASSERT_TRUE(w.Ads().IsBannerShown());
        EXPECT_EQ(w.TextOf("BannerLabel"), "TEST BANNER");
        engine::Bounds b =
            w.Element("BannerStrip")->GetComponent<engine::UiRect>()->ScreenBounds(kScreen);
        // Screen rows count upwards from 0 at the bottom, so the bottom banner is measured by its
        // lower side and the top banner by its upper side.
        EXPECT_FLOAT_EQ(c.edge == 0.0f ? b.min.y : b.max.y, c.edge);
        // A centred strip has equal margins, so its two sides add up to the width: from 100 to
        // 980, for example, gives 1080.
        EXPECT_FLOAT_EQ(b.min.x + b.max.x, kScreen.x);  // centred

        w.engine->LoadScene("Two");
        w.Frame();
        EXPECT_NE(w.Element("TestBanner"), nullptr);  // a banner stays until hidden
        w.Ads().HideBanner();
        w.Frame();
        EXPECT_FALSE(w.Ads().IsBannerShown());
        EXPECT_EQ(w.Element("TestBanner"), nullptr);
    }
}

TEST(AdsClient, OnlyBannerPlacementsShowAsBanners) {
    AdsWorld w;
    w.Ready();
    w.Ads().ShowBanner("rewardedVideo");
    w.Frame();
    EXPECT_FALSE(w.Ads().IsBannerShown());
    EXPECT_EQ(w.reports.Of("error"),
              std::vector<std::string>{
                  "error Advertising: \"rewardedVideo\" is a video placement, not a banner"});
}

TEST(AdsClient, AWrongConfigurationIsRefusedByName) {
    using engine::PlacementKind;
    struct Case {
        engine::AdsConfiguration configuration;
        const char* says;
    };
    // Each row breaks one rule. Placements are counted from 0 in the messages, and the two
    // trailing numbers are readySeconds and adSeconds: a ready delay of 0 is allowed, but an
    // advertisement of 0 seconds is not.
    std::vector<Case> cases = {
        {{{{"a", PlacementKind::Interstitial}, {"a", PlacementKind::Banner}}, "a"},
         "placement \"a\" is listed twice"},
        {{{{"", PlacementKind::Interstitial}}, ""}, "placement 0 has no identifier"},
        {{{{"a", PlacementKind::Interstitial}}, "b"}, "the default placement \"b\" is not a"},
        {{{{"a", PlacementKind::Banner}}, "a"}, "is a banner, not a video"},
        {{{{"a", PlacementKind::Interstitial}}, "a", -1.0f}, "readySeconds must be 0 or more"},
        {{{{"a", PlacementKind::Interstitial}}, "a", 1.0f, 0.0f}, "adSeconds must be more than 0"},
    };
    for (const Case& c : cases) {
        FlowWorld w;
        w.Add("One", [](engine::Scene&) {});
        try {
            w.Start("One", 1, true, c.configuration);
            // Reached only if Start accepts the configuration; without it a missing exception
            // would pass unnoticed.
            ADD_FAILURE() << c.says;
        } catch (const std::invalid_argument& e) {
            // Looks for a fragment only, so the rest of the message can change without breaking
            // the test.
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

TEST(AdsClient, AnEngineHasOneClientAndSaysWhenItHasNone) {
    FlowWorld w;
    w.Add("One", [](engine::Scene&) {});
    // The third argument false starts the engine without a client. Find then answers with null,
    // while Of throws.
    w.Start("One", 1, false);
    EXPECT_EQ(AdsClient::Find(*w.engine), nullptr);
    EXPECT_THROW(AdsClient::Of(*w.engine), std::logic_error);
    // Constructing a client is enough for the engine to find it. It is declared after the world
    // and is therefore destroyed before the engine it refers to.
    AdsClient client(*w.engine, game::AdSettings::Configuration());
    EXPECT_EQ(&AdsClient::Of(*w.engine), &client);
    EXPECT_THROW(AdsClient(*w.engine, game::AdSettings::Configuration()), std::logic_error);
}

}  // namespace
