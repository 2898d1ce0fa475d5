/*
 * Plays the menu and hangar from scripted taps and checks the store, event log and dump they
 * leave. The long test takes one Game through several launches on the same store: spending,
 * relaunching, a refused reset, a real one and a new first launch. Each step relies on the state
 * left by the one before, so their order is fixed. The short test opens the showcase and checks
 * that it cannot be combined with --scene.
 */
#include <gtest/gtest.h>


#include "Game.h"
#include "Walks.h"

namespace {

// Whether the dump shows an element under the starter tutorial's introduction.
bool TutorialShown(const nlohmann::json& dump) {
    for (const auto& e : dump["elements"]) {
        // The slashes on both sides match only elements below TutorielStarter, not that element
        // itself or one with a longer name.
        if (e["path"].get<std::string>().find("/TutorielStarter/") != std::string::npos)
            return true;
    }
    return false;
}

// A first launch: ten taps through the tutorial, the developer's bucks and a restart, then
// aircraft 2 bought, two bonus uses, three speed upgrades and one reactivity upgrade in
// bucks, and its second paint scheme bought and put in use.
std::string FirstLaunchScript() {
    // NextTexture comes before BuyTexture and SelectTexture so that both act on scheme 1, which
    // the test later expects to be owned and in use.
    return FirstLaunchToTheThirdAircraft() +
           "6.0 tap-ui MenuPlane.BuyBonus()\n"
           "6.2 tap-ui MenuPlane.BuySpeed(false)\n"
           "6.4 tap-ui MenuPlane.BuySpeed(false)\n"
           "6.6 tap-ui MenuPlane.BuySpeed(false)\n"
           "6.8 tap-ui MenuPlane.BuyReactivity(false)\n"
           "7.0 tap-ui InterfaceMainMenu.BackButton()\n"
           "7.6 tap-ui MenuPlane.Select(); InterfaceMainMenu.NextMenu(CustomPainter)\n"
           "8.2 tap-ui MenuPlane.NextTexture()\n"
           "8.4 tap-ui MenuPlane.BuyTexture()\n"
           "8.6 tap-ui MenuPlane.SelectTexture()\n"
           "8.8 tap-ui MenuPlane.RevertTexture(); InterfaceMainMenu.NextMenu(HangarMenu)\n";
}

TEST(HangarScenario, AFirstLaunchSpendsInTheHangarTheNextRunFliesItAndResetStartsOver) {
    Game game;
    Game::Result first =
        game.Run({"--headless", "--scene", "Menu", "--developer", "--input",
                  game.Script(FirstLaunchScript()), "--seconds", "9.5", "--events", game.Events()});
    ASSERT_EQ(first.exitCode, 0) << first.output;
    std::vector<std::string> scenes;
    for (const auto& e : game.EventsOf("scene"))
        scenes.push_back(e["name"]);
    EXPECT_EQ(scenes, (std::vector<std::string>{"Menu", "StartLoadingScreen", "Menu"}));
    nlohmann::json save = game.SaveDump();
    EXPECT_EQ(save["Plane"]["value"], "GeeBeeR1");
    // The terms follow the purchases: aircraft, bonus uses, speed upgrades at 10, 20 and 30,
    // reactivity and paint. They add up to 108, leaving 99892.
    EXPECT_EQ(save["Bucks"]["value"], 100000 - 8 - 2 * 10 - (10 + 20 + 30) - 10 - 10);
    EXPECT_EQ(save["NbBonus_Plane(2)"]["value"], 3);
    EXPECT_EQ(save["PlaneSpeedLevel(2)"]["value"], 3);
    EXPECT_EQ(save["PlaneSpeedCur(2)"]["value"], 27.0);
    EXPECT_EQ(save["PlaneReactivityLevel(2)"]["value"], 1);
    EXPECT_EQ(save["PlaneReactivityCur(2)"]["value"], 15.5);
    EXPECT_EQ(save["TextureBuyed_Plane(2)Texture(1)"]["value"], 1);
    EXPECT_EQ(save["TexturePlane(2)"]["value"], 1);

    // The next launch rewrites the run's copies from the hangar and shows no tutorial.
    ASSERT_EQ(game.Run({"save", "set", "SpeedCur", "float", "0"}).exitCode, 0);
    ASSERT_EQ(game.Run({"save", "set", "ReactivityCur", "float", "0"}).exitCode, 0);
    Game::Result second =
        game.Run({"--headless", "--scene", "Menu", "--frames", "3", "--dump", game.Dump()});
    ASSERT_EQ(second.exitCode, 0) << second.output;
    save = game.SaveDump();
    // Both keys were set to 0 just before, so these values must come from this launch; they equal
    // PlaneSpeedCur(2) and PlaneReactivityCur(2) above.
    EXPECT_EQ(save["SpeedCur"]["value"], 27.0);
    EXPECT_EQ(save["ReactivityCur"]["value"], 15.5);
    EXPECT_FALSE(TutorialShown(game.ReadDump()));

    // Without --developer there is no panel to reset with.
    Game::Result refused = game.Run({"--headless", "--scene", "Menu", "--input",
                                     game.Script("0.5 tap-ui ResetPlayerpref.Reset()\n")});
    EXPECT_NE(refused.exitCode, 0);
    EXPECT_NE(refused.output.find("ResetPlayerpref.Reset()"), std::string::npos) << refused.output;
    // Entries still in the store show that the refused run did not empty it.
    EXPECT_FALSE(game.SaveDump().empty());

    Game::Result reset =
        game.Run({"--headless", "--scene", "Menu", "--developer", "--input",
                  game.Script("0.5 tap-ui ResetPlayerpref.Reset()\n"), "--seconds", "1"});
    ASSERT_EQ(reset.exitCode, 0) << reset.output;
    EXPECT_TRUE(game.SaveDump().empty());
    ASSERT_EQ(game.Run({"--headless", "--scene", "Menu", "--frames", "3", "--dump", game.Dump()})
                  .exitCode,
              0);
    // A second Game has its own empty store, which gives a real first launch to compare with.
    Game fresh;
    ASSERT_EQ(fresh.Run({"--headless", "--scene", "Menu", "--frames", "3"}).exitCode, 0);
    EXPECT_EQ(game.SaveDump(), fresh.SaveDump()) << "the first-launch state again";
    // SaveDump passes no --dump, so this still reads the dump of the launch that followed the
    // reset.
    EXPECT_TRUE(TutorialShown(game.ReadDump()));
}

TEST(HangarScenario, TheShowcaseOpensFromTheCommandLine) {
    Game game;
    Game::Result r = game.Run({"--headless", "--showcase", "--frames", "2", "--dump", game.Dump()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(game.ReadDump()["scene"], "Showcase");
    EXPECT_TRUE(game.SaveDump().empty()) << "the showcase keeps nothing";
    Game::Result both = game.Run({"--headless", "--showcase", "--scene", "Menu"});
    EXPECT_NE(both.exitCode, 0);
    EXPECT_NE(both.output.find("--showcase and --scene"), std::string::npos) << both.output;
}

}  // namespace
