/*
 * Drives one loading-screen behaviour through its roles and checks which scene it loads, how it
 * counts passes for the interstitial, how high its overlay is and which tip it shows. Tests that
 * depend on LoadLevel or on the count write them to the store before the loading scene is built,
 * then step frames until the background load is done. The base world's loads list gives the scenes
 * in the order they were built, and the builders keep pointers to the parts of the newest loading
 * scene.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "FlowWorld.h"
#include "engine/core/FieldCheck.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/flow/SplashScreen.h"
#include "game/outside/InterstitialAdsScript.h"

using flow_test::FlowWorld;
using flow_test::ReportLog;
using game::SplashScreen;

namespace {

// With both flags false the screen loads the scene named by LoadLevel. With both true, first
// decides and the next scene is StartLoadingScreen.
struct Roles {
    bool first = false;
    bool splash = false;
};

const std::vector<std::string> kTips = {"Tilt to steer", "Boosts overtake", "Bucks buy paint"};

// The game's scene graph in small: the three loading scenes, each with the one behaviour,
// and the scenes they load, empty.
struct FlowScenes : FlowWorld {
    // These point into the loading scene built last. The empty scenes do not reset them, so read
    // them only while that loading scene is current.
    SplashScreen* splash = nullptr;
    engine::UiRect* overlay = nullptr;
    engine::Text* tip = nullptr;

    explicit FlowScenes(Roles roles = {}, glm::ivec2 screen = {1080, 1920}) : FlowWorld(screen) {
        // Returns a builder for the given role. The role is captured by value because the builder
        // runs later, when this call's parameter no longer exists.
        auto loading = [this](Roles r) {
            return [this, r](engine::Scene& s) {
                engine::Object& canvas = s.CreateObject("Canvas");
                canvas.AddComponent<engine::Canvas>();
                engine::Object& panel = s.CreateObject("Loading", &canvas);
                overlay = &panel.AddComponent<engine::UiRect>();
                // The width delta of -80 has to survive, leaving the canvas width less 80, while
                // the behaviour has to replace the height.
                overlay->SetSizeDelta({-80.0f, -1000.0f});
                tip = &s.CreateObject("Tip", &panel).AddComponent<engine::Text>();
                panel.AddComponent<game::InterstitialAdsScript>();
                splash = &panel.AddComponent<SplashScreen>();
                splash->m_firstScreen = r.first;
                splash->m_splashScreen = r.splash;
                splash->m_tips = tip;
                splash->m_tipsTab = kTips;
            };
        };
        Add("First", loading(roles));
        Add("StartLoadingScreen", loading({.splash = true}));
        Add("Menu", [](engine::Scene&) {});
        Add("LoadingScreen", loading({}));
        // Both races must be registered, because a LoadLevel that names no known scene falls back
        // to Menu.
        Add("Race_Unlimited", [](engine::Scene&) {});
        Add("Race_Distance", [](engine::Scene&) {});
    }

    // One pass of the loading screen, with time for the scene it loads and for any
    // advertisement it shows.
    void Pass() {
        engine->LoadScene("LoadingScreen");
        Run(6.0f);
    }
};

TEST(SplashScreen, EachRoleLoadsItsSceneInTheBackground) {
    struct Case {
        Roles roles;
        const char* loadLevel;
        const char* loads;
    };
    for (Case c : {Case{{.first = true}, "Race_Distance", "StartLoadingScreen"},
                   Case{{.first = true, .splash = true}, "", "StartLoadingScreen"},
                   Case{{.splash = true}, "Race_Distance", "Menu"},
                   Case{{}, "Race_Distance", "Race_Distance"}, Case{{}, "Menu", "Menu"}}) {
        FlowScenes w(c.roles);
        w.store.SetString("LoadLevel", c.loadLevel);
        w.Start("First");
        EXPECT_EQ(w.loads, std::vector<std::string>{"First"});  // in the background: not yet
        // Two frames are enough for the background load, and few enough that StartLoadingScreen
        // has not yet gone on to Menu.
        w.Frames(2);
        EXPECT_EQ(w.loads, (std::vector<std::string>{"First", c.loads})) << c.loads;
    }
}

TEST(SplashScreen, TheStartUpChainReachesTheMenu) {
    FlowScenes w({.first = true});
    w.Start("First");
    w.Frames(6);
    EXPECT_EQ(w.loads, (std::vector<std::string>{"First", "StartLoadingScreen", "Menu"}));
    // The passes of the start-up chain are not counted.
    EXPECT_EQ(w.store.GetInt("InterstitialAdsScript"), 0);
}

// Only a pass to a race raises the count: 2 becomes 3 and shows the video, while 2 on the way to
// Menu stays 2. At INT32_MAX the count stays put instead of overflowing, and that value is not a
// multiple of three, so no video starts.
TEST(SplashScreen, APassCountsAndShowsAnInterstitialWhenTheCountBecomesAMultipleOfThree) {
    struct Case {
        int32_t count;
        const char* loadLevel;
        bool interstitial;
        int32_t after;
    };
    for (Case c : {Case{0, "Race_Unlimited", false, 1}, Case{1, "Race_Unlimited", false, 2},
                   Case{2, "Race_Unlimited", true, 3}, Case{5, "Race_Distance", true, 6},
                   Case{2, "Menu", false, 2}, Case{5, "Menu", false, 5},
                   Case{INT32_MAX - 1, "Race_Unlimited", false, INT32_MAX},
                   Case{INT32_MAX, "Race_Unlimited", false, INT32_MAX}}) {
        FlowScenes w;
        w.store.SetInt("InterstitialAdsScript", c.count);
        w.store.SetString("LoadLevel", c.loadLevel);
        ReportLog reports;
        // A scene without the loading behaviour, so the advertising client can get ready without a
        // pass being counted.
        w.Add("Warm-up", [](engine::Scene&) {});
        w.Start("Warm-up");
        w.Ads().AddListener(reports);
        // Only one pass follows, so the client is started here and given two seconds before it.
        w.Ads().Initialize(game::AdSettings::GameId, true);
        w.Run(2.0f);
        w.Pass();
        EXPECT_EQ(w.store.GetInt("InterstitialAdsScript"), c.after) << c.count << c.loadLevel;
        auto expected =
            c.interstitial ? std::vector<std::string>{"started video"} : std::vector<std::string>{};
        EXPECT_EQ(reports.Of("started"), expected) << c.count << " " << c.loadLevel;
        EXPECT_EQ(w.loads.back(), c.loadLevel);
        // The listener is declared after the world and so is destroyed before it; removing it
        // keeps the client from holding a dead pointer.
        w.Ads().RemoveListener(reports);
    }
}

TEST(SplashScreen, FromAFreshCountTheThirdAndSixthPassesToARunShowTheInterstitial) {
    FlowScenes w;
    w.store.SetString("LoadLevel", "Race_Unlimited");
    ReportLog reports;
    w.Start("Menu");
    w.Ads().AddListener(reports);
    std::vector<int> shownOn;
    for (int pass = 1; pass <= 6; ++pass) {
        // Comparing the number of starts before and after the pass ties each video to the pass
        // that showed it.
        size_t before = reports.Of("started").size();
        w.Pass();
        if (reports.Of("started").size() > before) shownOn.push_back(pass);
        EXPECT_EQ(w.store.GetInt("InterstitialAdsScript"), pass);
    }
    EXPECT_EQ(shownOn, (std::vector<int>{3, 6}));
    EXPECT_EQ(reports.Of("finished"),
              (std::vector<std::string>{"finished video Finished", "finished video Finished"}));
    w.Ads().RemoveListener(reports);
}

TEST(SplashScreen, AnUnknownSceneInLoadLevelFallsBackToTheMenuUncounted) {
    for (const char* level : {"", "Race_Nowhere"}) {
        FlowScenes w;
        w.store.SetString("LoadLevel", level);
        // At 2, a pass counted by mistake would give 3, so the fallback cannot be miscounted
        // unnoticed.
        w.store.SetInt("InterstitialAdsScript", 2);
        w.Start("LoadingScreen");
        w.Frames(2);
        EXPECT_EQ(w.loads.back(), "Menu") << level;
        EXPECT_EQ(w.store.GetInt("InterstitialAdsScript"), 2);
        EXPECT_TRUE(w.Logged("LoadLevel \"" + std::string(level) +
                             "\" is not a scene of the game; loading Menu"));
    }
}

// The third is cut down, not rounded: 1082 / 3 = 360.67 gives 360, and only 1083 gives 361.
TEST(SplashScreen, TheOverlayIsAThirdOfTheScreenWidthHighAndKeepsItsWidth) {
    struct Case {
        int width;
        float height;
    };
    for (Case c :
         {Case{1080, 360}, Case{1081, 360}, Case{1082, 360}, Case{1083, 361}, Case{540, 180}}) {
        FlowScenes w({.splash = true}, {c.width, 1920});
        w.Start("First");
        glm::vec2 screen(static_cast<float>(c.width), 1920.0f);
        // The width is checked against the canvas's own size, which need not equal the screen's
        // pixels.
        float canvasWidth =
            w.Scene().Find("Canvas")->GetComponent<engine::Canvas>()->Size(screen).x;
        EXPECT_FLOAT_EQ(w.overlay->Size(screen).y, c.height) << c.width;
        EXPECT_FLOAT_EQ(w.overlay->Size(screen).x, canvasWidth - 80.0f) << c.width;
    }
}

TEST(SplashScreen, TheTipIsDrawnAtRandomFromTheList) {
    std::set<std::string> shown;
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        FlowScenes w({.splash = true});
        w.Start("First", seed);
        EXPECT_NE(std::find(kTips.begin(), kTips.end(), w.tip->GetText()), kTips.end())
            << w.tip->GetText();
        shown.insert(w.tip->GetText());
    }
    // The seeds are fixed, so the outcome is repeatable: these thirty must between them show every
    // tip.
    EXPECT_EQ(shown.size(), kTips.size());
}

TEST(SplashScreen, ALoadingSceneWithoutTipsIsABuildError) {
    FlowWorld w;
    w.Add("Bad", [](engine::Scene& s) {
        engine::Object& o = s.CreateObject("Loading");
        auto& splash = o.AddComponent<SplashScreen>();
        // The label is supplied, while the list of tips, m_tipsTab, is left empty.
        splash.m_tips = &s.CreateObject("Tip", &o).AddComponent<engine::Text>();
    });
    EXPECT_THROW(w.Start("Bad"), engine::SceneBuildError);
}

}  // namespace
