/*
 * Checks the menu's links to outside pages and its developer panel, both set up from the parsed
 * "outside" content. That content is put into the world before Start. Link tests then read the
 * addresses recorded by the headless device, or the log when an address is refused. Panel tests
 * change the store behind the running menu, so they visit the menu again before expecting the
 * screen to show the change.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/assets/AssetError.h"
#include "engine/core/Object.h"
#include "engine/core/SceneRegistry.h"
#include "game/outside/ResetPlayerpref.h"
#include "game/outside/SocialMediaRate.h"
#include "scenes/SceneList.h"
#include "tests/menu/MenuWorld.h"

using menu_test::MenuWorld;
using menu_test::State;

namespace {

// Parses the content anew on each call, so a test can alter its copy without affecting another.
scenes::menu::OutsideContent Shipped() {
    return scenes::menu::ParseOutsideContent(menu_test::ContentFile("outside"));
}

// The menu of a first launch with its outside links, past the starter tutorial.
void StartWithLinks(MenuWorld& w, bool developerPanel) {
    w.outside = Shipped();
    w.outside->developerPanel = developerPanel;
    w.Start();
    w.Revisit();
}

// Keyed by name, so two stores compare equal whatever order their entries are listed in.
std::map<std::string, engine::StoreValue> Entries(const engine::Store& store) {
    std::map<std::string, engine::StoreValue> out;
    for (const auto& e : store.Entries())
        out[e.key] = e.value;
    return out;
}

// Use it only in a world started with developerPanel true, since the component pointer is
// dereferenced unchecked.
game::ResetPlayerpref& Developer(MenuWorld& w) {
    return *w.Get("DeveloperPanel").GetComponent<game::ResetPlayerpref>();
}

}  // namespace

// An identifier that is no package name gives an empty address. The third one would otherwise add
// a second parameter, hl=fr, to the query.
TEST(OutsideLinks, TheStorePageCarriesExactlyThePackageIdentifierTheAppRunsUnder) {
    struct Case {
        const char* package;
        const char* opened;  // nullptr: nothing is opened
    };
    const std::string details = Shipped().appDetailsAddress;
    for (const Case c : {
             Case{"com.aerodash.game",
                  "https://play.google.com/store/apps/details?id=com.aerodash.game"},
             Case{"org.example.aerodash_fork",
                  "https://play.google.com/store/apps/details?id=org.example.aerodash_fork"},
             Case{"com.aerodash.game&hl=fr", nullptr},
             Case{"", nullptr},
         }) {
        SCOPED_TRACE(c.package);
        const std::string address = game::SocialMediaRate::StorePageAddress(details, c.package);
        EXPECT_EQ(address, c.opened ? c.opened : "");
    }
}

TEST(OutsideLinks, TheMenusLinksOpenTheirAddressesWithTheDevicesHandler) {
    MenuWorld w;
    StartWithLinks(w, false);
    ASSERT_TRUE(w.Tap("RateButton"));
    ASSERT_TRUE(w.Tap("FollowButton"));
    // The id at the end is the headless device's own package name, not one taken from the content.
    const std::vector<std::string> opened{"https://play.google.com/store/apps/details?id=test.menu",
                                          "https://www.instagram.com/aerodash.game/"};
    EXPECT_EQ(w.device.OpenedAddresses(), opened);
    EXPECT_EQ(w.Menu().CurrentState(), State::MainMenu) << "the game goes on";
}

TEST(OutsideLinks, APackageIdentifierThatIsNoPackageNameOpensNothing) {
    MenuWorld w;
    // Replaced before the menu starts, so that the links never see the usual identifier.
    w.device = engine::HeadlessDeviceServices({1080, 1920}, false, "x\" & rm -rf ~");
    StartWithLinks(w, false);
    w.Get("OutsideLinks").GetComponent<game::SocialMediaRate>()->RateGoogleStore();
    EXPECT_TRUE(w.device.OpenedAddresses().empty());
    // Logged returns a count in this world, so the refusal must be reported exactly once.
    EXPECT_EQ(w.Logged("RateGoogleStore: the package identifier \"x\" & rm -rf ~\" is no "
                       "package name; no store page opened"),
              1);
}

TEST(OutsideLinks, BadAddressesInTheContentAreRefusedByName) {
    struct Case {
        const char* key;
        nlohmann::json value;
        const char* says;
    };
    for (const Case& c : {
             Case{"storeAppDetails", "http://play.google.com/store/apps/details", "https"},
             Case{"storeAppDetails", "https://play.google.com/store/apps/details?id=x", "query"},
             Case{"storeAppDetails", "https://play.google.com/store/apps", "app-details"},
             Case{"instagram", "https://www.instagram.com/a b", "plain https"},
             Case{"instagram", 42, "not a string"},
             Case{"developerPanel", "yes", "true or false"},
         }) {
        SCOPED_TRACE(c.says);
        // Starts from valid content and spoils a single key, so the error can only be about that
        // key.
        nlohmann::json content = menu_test::ContentFile("outside");
        content[c.key] = c.value;
        try {
            scenes::menu::ParseOutsideContent(content);
            ADD_FAILURE() << "accepted";
        } catch (const engine::AssetError& e) {
            const std::string what = e.what();
            // The message must give the key in quotes as well as the reason, so that whoever edits
            // the content can find the entry.
            EXPECT_NE(what.find(std::string("\"") + c.key + "\""), std::string::npos) << what;
            EXPECT_NE(what.find(c.says), std::string::npos) << what;
        }
    }
    nlohmann::json missing = menu_test::ContentFile("outside");
    missing.erase("instagram");
    EXPECT_THROW(scenes::menu::ParseOutsideContent(missing), engine::AssetError);
}

TEST(DeveloperPanel, OfferedOnlyWhenAsked) {
    EXPECT_FALSE(Shipped().developerPanel) << "a release does not offer it";
    for (const bool asked : {false, true}) {
        SCOPED_TRACE(asked);
        MenuWorld w;
        StartWithLinks(w, asked);
        for (const char* control : {"DeveloperReset", "DeveloperBoost", "DeveloperPlay"}) {
            bool found = true;
            try {
                found = w.Shown(control);
            } catch (const std::invalid_argument&) {
                // Shown throws when there is no such control. An absent control and a hidden one
                // both count as not offered.
                found = false;
            }
            EXPECT_EQ(found, asked) << control;
        }
    }
}

TEST(DeveloperPanel, ResetGivesTheFirstLaunchStateAtTheNextMenuVisit) {
    MenuWorld w;
    w.outside = Shipped();
    w.outside->developerPanel = true;
    w.Start();
    // Taken before Revisit, which moves past the starter tutorial and would no longer give the
    // first-launch state. StartWithLinks is not used here for the same reason.
    const auto firstLaunch = Entries(w.store);
    w.Revisit();
    w.Wallet().AddBucks(60);
    w.Hangar().BuySpeed(false);
    w.Hangar().BuyBonus();
    w.store.SetInt("Highscore", 4000);
    ASSERT_TRUE(w.Tap("DeveloperReset"));
    // The reset only empties the store; the first-launch values come back with the next menu
    // visit.
    EXPECT_TRUE(w.store.Entries().empty());
    w.Revisit();
    EXPECT_EQ(Entries(w.store), firstLaunch);
    EXPECT_TRUE(w.Shown("TutorielStarter")) << "the tutorial shows again";
}

TEST(DeveloperPanel, BoostIsSeenOnlyByTheNextScene) {
    MenuWorld w;
    StartWithLinks(w, true);
    // The boost sets Bucks and Level but must leave this value alone, as the end of the test
    // confirms.
    w.store.SetFloat("Xp", 600.0f);
    ASSERT_TRUE(w.Tap("DeveloperBoost"));
    EXPECT_EQ(w.store.GetInt("Bucks"), 100000);
    EXPECT_EQ(w.store.GetInt("Level"), 50);
    // Redraws from the wallet in memory, so the screen still shows 0 although the store already
    // holds 100000.
    w.Menu().RefreshScreen();
    EXPECT_EQ(w.Wallet().Bucks(), 0) << "the wallet keeps what it loaded";
    EXPECT_EQ(w.TextOf("BucksTxt"), "0");
    EXPECT_EQ(w.TextOf("LevelTxt"), "Level 1");
    w.Revisit();
    EXPECT_EQ(w.TextOf("BucksTxt"), "100000");
    EXPECT_EQ(w.TextOf("LevelTxt"), "Level 50");
    EXPECT_EQ(w.store.GetFloat("Xp"), 600.0f);
    // At level 50 the bar is measured against 15000, so 600 fills 0.04 of it.
    EXPECT_FLOAT_EQ(w.Bar("XpBarFill"), 600.0f / 15000.0f);
}

TEST(DeveloperPanel, PlayLoadsTheSecondSceneOfTheBuild) {
    MenuWorld w;
    StartWithLinks(w, true);
    Developer(w).Play();
    // The scene changes during the next frame, not inside Play.
    w.Frame();
    // NameAt counts from zero, so 1 is the second scene.
    EXPECT_EQ(w.Scene().Name(), w.scenes.NameAt(1));
    // In the game's own build that is the start-up loading screen, and the showcase is last.
    engine::SceneRegistry game;
    scenes::RegisterScenes(game);
    EXPECT_EQ(game.NameAt(1), "StartLoadingScreen");
    EXPECT_EQ(game.NameAt(game.Count() - 1), "Showcase");
}
