/*
 * Checks how the advertising components of a scene react to the ads client: what the reward button
 * pays, when the banner appears, and how two scripts show a full-screen video. Each test builds a
 * small scene, starts it and then moves time on with Frame and Run, because placements become
 * ready about a second after initialisation and reports arrive on a later frame. Results are read
 * from the stored values, the log, the client's own state and a ReportLog that listens to the
 * client.
 */
#include <gtest/gtest.h>

#include "FlowWorld.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "game/outside/BannerAdScript.h"
#include "game/outside/InterstitialAdsScript.h"
#include "game/outside/RewardedAdsButton.h"
#include "game/outside/RewardedAdsScript.h"
#include "game/state/Inventory.h"

using flow_test::FlowWorld;
using flow_test::ReportLog;

namespace {

const std::string kGameId(game::AdSettings::GameId);

// The menu in small: the wallet on "UI", and a reward button for a placement.
struct MenuWorld : FlowWorld {
    engine::AudioClip buy = flow_test::Clip("buy", 0.2f);
    game::Inventory* wallet = nullptr;
    game::RewardedAdsButton* reward = nullptr;
    engine::Button* button = nullptr;
    ReportLog reports;

    explicit MenuWorld(std::string placement = "RewardVideo_MainMenu") {
        // The builder runs again when "Menu" is reloaded, so it keeps its own copy of placement
        // and points wallet, button and reward at the new objects each time.
        Add("Menu", [this, placement](engine::Scene& s) {
            engine::Object& ui = s.CreateObject("UI");
            ui.AddComponent<engine::Canvas>();
            wallet = &ui.AddComponent<game::Inventory>();
            wallet->m_buySound = &buy;
            engine::Object& b = s.CreateObject("RewardButton", &ui);
            b.AddComponent<engine::UiRect>();
            b.AddComponent<engine::Image>();
            button = &b.AddComponent<engine::Button>();
            reward = &b.AddComponent<game::RewardedAdsButton>();
            reward->myPlacementId = placement;
        });
        Add("Other", [](engine::Scene&) {});
        Start("Menu");
        Ads().AddListener(reports);
    }
    // The members of this struct are destroyed before the FlowWorld base, so the log has to leave
    // the client's listeners here, while both still exist.
    ~MenuWorld() { Ads().RemoveListener(reports); }

    // Presses the button and lets the video play out, or skips it.
    void Watch(bool skip = false) {
        // A failed ASSERT returns from Watch only; the calling test carries on with its own
        // expectations.
        ASSERT_TRUE(button->Press());
        Frame();
        if (skip) {
            Ads().Skip();
            Frame();
        } else {
            // Together with the frame above, 5 seconds cover the whole test video.
            Run(5.0f);
        }
    }
};

TEST(RewardedAdsButton, TheButtonWaitsForItsPlacementAndThenShowsIt) {
    MenuWorld w;
    EXPECT_FALSE(w.button->Interactable());
    // MenuWorld sets no action on the Button, so this text shows that the component hooked up its
    // own handler.
    EXPECT_EQ(w.button->ActionDescription(), "RewardedAdsButton.ShowRewardedVideo()");
    EXPECT_TRUE(w.Ads().IsInitialized());  // the button initialises the service
    // 0.9 s stops just short of the one-second ready delay, and the 0.1 s below completes it.
    w.Run(0.9f);
    EXPECT_FALSE(w.button->Interactable());
    w.Run(0.1f);
    EXPECT_TRUE(w.button->Interactable());
    EXPECT_TRUE(w.button->Press());
    EXPECT_EQ(w.Ads().Showing(), "RewardVideo_MainMenu");
}

TEST(RewardedAdsButton, AButtonStartedWhenItsPlacementIsReadyIsUsableAtOnce) {
    MenuWorld w;
    w.Run(1.0f);
    // The placement is already ready here, so the rebuilt button gets a single frame instead of a
    // second. After that frame w.button points at the new object.
    w.engine->LoadScene("Menu");
    w.Frame();
    EXPECT_TRUE(w.button->Interactable());
}

TEST(RewardedAdsButton, ReadyReportsOfOtherPlacementsLeaveTheButtonAlone) {
    MenuWorld w("RewardVideo_ContinueGame");
    w.Ads().Initialize(kGameId, true);
    w.Frame();
    EXPECT_FALSE(w.button->Interactable());
    // Called by hand with a placement that is not the button's own, whose ready delay is still
    // running.
    w.reward->AdsReady("RewardVideo_MainMenu");
    EXPECT_FALSE(w.button->Interactable());
}

// The count, the coins and the bucks after each of several completed main-menu videos.
TEST(RewardedAdsButton, EveryCompletionPays100CoinsAndOddCountsABuck) {
    struct After {
        int count, coins, bucks;
    };
    MenuWorld w;
    w.Run(1.0f);
    // The wallet opens with 250 coins and no bucks. Counts 1, 3 and 5 are odd and add a buck,
    // while 2 and 4 add coins only, so five videos end at 250 + 500 = 750 coins and 3 bucks.
    for (After a : {After{1, 350, 1}, After{2, 450, 1}, After{3, 550, 2}, After{4, 650, 2},
                    After{5, 750, 3}}) {
        w.Watch();
        EXPECT_EQ(w.store.GetInt("RewardVideo_MainMenu"), a.count);
        EXPECT_EQ(w.store.GetInt("Coins"), a.coins) << a.count;
        EXPECT_EQ(w.store.GetInt("TotalCoins"), a.coins) << a.count;
        EXPECT_EQ(w.store.GetInt("Bucks"), a.bucks) << a.count;
        EXPECT_EQ(w.wallet->Coins(), a.coins);
    }
}

TEST(RewardedAdsButton, TheStoredCountDecidesTheBuckAcrossLaunches) {
    // A stored 6 becomes 7, which is odd and pays a buck; a stored 7 becomes 8 and pays none.
    for (int stored : {6, 7}) {
        MenuWorld w;
        // Written after the constructor has started the scene, so a count cached during start-up
        // would fail the checks below.
        w.store.SetInt("RewardVideo_MainMenu", stored);
        w.Run(1.0f);
        int bucks = w.store.GetInt("Bucks");
        w.Watch();
        EXPECT_EQ(w.store.GetInt("RewardVideo_MainMenu"), stored + 1);
        EXPECT_EQ(w.store.GetInt("Bucks") - bucks, (stored + 1) % 2) << stored;
    }
}

TEST(RewardedAdsButton, ASkippedVideoPaysNothingAndCountsNothing) {
    MenuWorld w;
    w.Run(1.0f);
    w.Watch(true);
    EXPECT_EQ(w.reports.Of("finished"),
              std::vector<std::string>{"finished RewardVideo_MainMenu Skipped"});
    EXPECT_EQ(w.store.GetInt("RewardVideo_MainMenu"), 0);
    // 250 is the opening balance, so nothing was added.
    EXPECT_EQ(w.store.GetInt("Coins"), 250);
    EXPECT_EQ(w.store.GetInt("Bucks"), 0);
}

TEST(RewardedAdsButton, OutcomesOfOtherPlacementNamesAreNotPaid) {
    struct Case {
        const char* placement;
        bool wrongName;
    };
    // Both videos play to the end without paying. They differ in the log: the first name passes
    // silently, the second is reported as wrong, and comparing with wrongName checks the message's
    // absence as well as its presence.
    for (Case c : {Case{"RewardVideo_ContinueGame", false}, Case{"rewardedVideo", true}}) {
        MenuWorld w(c.placement);
        w.Run(1.0f);
        w.Watch();
        EXPECT_EQ(w.reports.Of("finished"),
                  std::vector<std::string>{"finished " + std::string(c.placement) + " Finished"});
        EXPECT_EQ(w.Logged("Wrong Placement ID name"), c.wrongName) << c.placement;
        EXPECT_EQ(w.store.GetInt("Coins"), 250);
        EXPECT_EQ(w.store.GetInt("RewardVideo_MainMenu"), 0);
    }
}

TEST(RewardedAdsButton, AFailedVideoIsLoggedAndPaysNothing) {
    // A placement the service does not know, and a show while another video is on screen.
    MenuWorld unknown("RewardVideo_Nowhere");
    unknown.Run(1.0f);
    // An unknown placement never becomes ready to enable the button, so the handler is called
    // directly.
    unknown.reward->ShowRewardedVideo();
    unknown.Frame();
    EXPECT_TRUE(unknown.Logged("The ad did not finish due to an error."));

    MenuWorld busy;
    busy.Run(1.0f);
    // The interstitial holds the screen, so the show requested inside Watch is refused. Press acts
    // on the Button itself and is not stopped by the test screen, as a press delivered through the
    // EventSystem would be.
    busy.Ads().Show("video");
    busy.Watch();
    EXPECT_TRUE(busy.Logged("The ad did not finish due to an error."));
    EXPECT_EQ(busy.store.GetInt("Coins"), 250);
    EXPECT_EQ(busy.store.GetInt("RewardVideo_MainMenu"), 0);
}

TEST(RewardedAdsButton, OtherPlacementsFinishingDoNotPayTheButton) {
    MenuWorld w;
    w.Run(1.0f);
    w.Ads().Show("RewardVideo_ContinueGame");
    w.Run(5.0f);
    // Without an argument the default placement "video" is shown, so the button hears two finished
    // reports that are not its own.
    w.Ads().Show();
    w.Run(5.0f);
    EXPECT_EQ(w.reports.Of("finished").size(), 2u);
    EXPECT_EQ(w.store.GetInt("RewardVideo_MainMenu"), 0);
    EXPECT_FALSE(w.Logged("Wrong Placement ID name"));
}

TEST(RewardedAdsButton, AButtonThatIsGoneNoLongerListens) {
    MenuWorld w;
    w.Run(1.0f);
    ASSERT_TRUE(w.button->Press());
    // Removed while its video is on screen. The video still runs out and is reported, which the
    // log's single entry confirms.
    w.Scene().Remove(*w.Scene().Find("RewardButton"));
    w.Run(5.0f);  // the finished report finds no button to pay
    EXPECT_EQ(w.reports.Of("finished").size(), 1u);
    EXPECT_EQ(w.store.GetInt("RewardVideo_MainMenu"), 0);
}

TEST(RewardedAdsButton, WithoutAWalletTheVideoIsNeitherPaidNorCounted) {
    FlowWorld w;
    w.Add("Menu", [](engine::Scene& s) {
        engine::Object& b = s.CreateObject("RewardButton");
        b.AddComponent<engine::Button>();
        b.AddComponent<game::RewardedAdsButton>().myPlacementId = "RewardVideo_MainMenu";
    });
    w.Start("Menu");
    w.Run(1.0f);
    w.Scene().Find("RewardButton")->GetComponent<engine::Button>()->Press();
    // Half a second more than the video's length, so the finished report has arrived before the
    // log is read.
    w.Run(5.5f);
    EXPECT_TRUE(w.Logged(
        "RewardedAdsButton on \"RewardButton\": no wallet (Inventory) on the object named \"UI\""));
    // The count stays at 0 too: a completion that cannot be paid must not shift the odd and even
    // turns of the buck.
    EXPECT_EQ(w.store.GetInt("RewardVideo_MainMenu"), 0);
}

struct BannerWorld : FlowWorld {
    game::BannerAdScript* banner = nullptr;
    BannerWorld() {
        Add("Menu", [this](engine::Scene& s) {
            banner = &s.CreateObject("Ads").AddComponent<game::BannerAdScript>();
        });
        Add("LoadingScreen", [](engine::Scene&) {});
        Start("Menu");
    }
};

TEST(BannerAdScript, TheBannerShowsWithinHalfASecondOfItsPlacementBeingReady) {
    BannerWorld w;
    EXPECT_TRUE(w.Ads().IsInitialized());
    float readyAt = -1.0f;
    float shownAt = -1.0f;
    // The limit of 180 frames makes a banner that never shows fail the assertions below instead of
    // looping forever.
    for (int i = 0; i < 180 && shownAt < 0.0f; ++i) {
        w.Frame();
        float now = w.engine->GetTime().RunningTime();
        // Readiness is sampled before the banner, so if both happen in one frame the two times are
        // equal and the order check still holds.
        if (readyAt < 0.0f && w.Ads().IsReady("BannerMainMenu")) readyAt = now;
        if (w.Ads().IsBannerShown()) shownAt = now;
        EXPECT_TRUE(readyAt >= 0.0f || !w.Ads().IsBannerShown());
    }
    ASSERT_GE(readyAt, 0.0f);
    ASSERT_GE(shownAt, readyAt);
    // The small extra allows for rounding in the summed frame times.
    EXPECT_LE(shownAt - readyAt, 0.5f + 1e-4f);
}

TEST(BannerAdScript, StopBannerHidesTheBannerAndOneNotYetShownNeverShows) {
    BannerWorld w;
    // One second until the placement is ready plus the half second the banner may take.
    w.Run(1.5f);
    ASSERT_TRUE(w.Ads().IsBannerShown());
    w.banner->StopBanner();
    EXPECT_FALSE(w.Ads().IsBannerShown());

    BannerWorld early;
    // Stopped before the placement is ready; 3 seconds is twice the longest normal wait.
    // PlayBanner then brings the banner up within a frame, so a stop is not final.
    early.banner->StopBanner();
    early.Run(3.0f);
    EXPECT_FALSE(early.Ads().IsBannerShown());
    early.banner->PlayBanner();
    early.Frame();
    EXPECT_TRUE(early.Ads().IsBannerShown());
}

TEST(BannerAdScript, ABannerThatNeverBecomesReadyIsNeverShown) {
    FlowWorld w;
    w.Add("Menu", [](engine::Scene& s) {
        s.CreateObject("Ads").AddComponent<game::BannerAdScript>().placementId = "NoSuchBanner";
    });
    w.Start("Menu");
    w.Run(10.0f);
    EXPECT_FALSE(w.Ads().IsBannerShown());
    EXPECT_TRUE(w.log.empty());  // it only waits
}

TEST(InterstitialAdsScript, ItInitialisesTheServiceAndShowsTheDefaultPlacement) {
    FlowWorld w;
    game::InterstitialAdsScript* interstitial = nullptr;
    w.Add("LoadingScreen", [&](engine::Scene& s) {
        interstitial = &s.CreateObject("Loading").AddComponent<game::InterstitialAdsScript>();
    });
    w.Start("LoadingScreen");
    EXPECT_TRUE(w.Ads().IsInitialized());
    w.Run(1.0f);
    interstitial->PlayPub();
    EXPECT_EQ(w.Ads().Showing(), "video");
}

TEST(RewardedAdsScript, ItShowsItsPlacementOnceReadyAndLogsAFailure) {
    FlowWorld w;
    ReportLog reports;
    w.Add("Scene",
          [](engine::Scene& s) { s.CreateObject("Ads").AddComponent<game::RewardedAdsScript>(); });
    w.Start("Scene");
    w.Ads().AddListener(reports);
    // Ready after 1 second, with a little over for the report to reach the script and start the
    // video.
    w.Run(1.1f);
    EXPECT_EQ(w.Ads().Showing(), "rewardedVideo");
    w.Run(5.0f);
    EXPECT_EQ(reports.Of("finished"), std::vector<std::string>{"finished rewardedVideo Finished"});
    EXPECT_FALSE(w.Ads().Showing());  // once: no new ready report after the video
    EXPECT_FALSE(w.Logged("The ad did not finish due to an error."));

    // Occupies the screen, so that the show set off by the hand-made ready report below must fail.
    w.Ads().Show("video");
    auto& script = *w.Scene().Find("Ads")->GetComponent<game::RewardedAdsScript>();
    script.AdsReady("rewardedVideo");  // refused: the interstitial is on screen
    w.Frame();
    EXPECT_TRUE(w.Logged("The ad did not finish due to an error."));
    // The log is declared after the world and so is destroyed first; it must stop listening before
    // that.
    w.Ads().RemoveListener(reports);
}

}  // namespace
