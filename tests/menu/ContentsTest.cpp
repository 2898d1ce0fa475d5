/*
 * Checks what the menu's screens show for a given save. Most tests build a MenuWorld, use
 * Returning to start it, change the store and load the menu again, then walk to a screen with GoTo
 * or Tap and read its texts, bars and visible objects by name. The reload matters because values
 * are put in the store behind the menu's back. Changes to the content, such as a price or a
 * required level, are made before the first start.
 */
#include <gtest/gtest.h>

#include "MenuWorld.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

using menu_test::MenuWorld;
using menu_test::State;

namespace {

constexpr glm::vec4 kRed{1, 0, 0, 1};
constexpr glm::vec4 kGreen{0, 1, 0, 1};

// A returning player: the first visit has written the first-launch values, then the store
// is changed as runs and purchases would, and the menu is loaded again.
void Returning(MenuWorld& w, const std::function<void(engine::Store&)>& change) {
    w.Start();
    change(w.store);
    w.Revisit();
}

// The named object must have a Text component, as the pointer is used unchecked.
const glm::vec4& ColourOf(MenuWorld& w, std::string_view name) {
    return w.Get(name).GetComponent<engine::Text>()->Colour();
}

}  // namespace

TEST(MenuContents, LevelScreensArePlayableFromTheirPilotLevelWithABadgeOfLevelsOpen) {
    struct Case {
        int pilot, timer, distance;
        bool timerPlayable;
        const char* timerBadge;
        bool distancePlayable;
        const char* distanceBadge;
    };
    // The badge counts the levels from the next one to play up to the pilot's own, both included.
    // Pilot 7 with timer level 3 has 3, 4, 5, 6 and 7 open, so the badge reads 7 - 3 + 1 = 5. At
    // equal levels it reads 1, and when the next level is above the pilot's there is no badge.
    const Case cases[] = {
        {1, 1, 1, true, "1", true, "1"},
        {3, 5, 2, false, nullptr, true, "2"},
        {7, 3, 4, true, "5", true, "4"},
        {4, 4, 5, true, "1", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("pilot " + std::to_string(c.pilot));
        MenuWorld w;
        Returning(w, [&](engine::Store& s) {
            s.SetInt("Level", c.pilot);
            s.SetInt("TimerLevel", c.timer);
            s.SetInt("DistanceLevel", c.distance);
        });
        EXPECT_EQ(w.Shown("PlayGameChronoPlay"), c.timerPlayable);
        EXPECT_EQ(ColourOf(w, "PlayGameChronoLevelRequired"), c.timerPlayable ? kGreen : kRed);
        EXPECT_EQ(w.TextOf("PlayGameChronoLevelRequired"), "Level " + std::to_string(c.timer));
        EXPECT_EQ(w.Shown("TimerBadge"), c.timerBadge != nullptr);
        // A null badge text means that no badge is expected, and there is then no text to compare.
        if (c.timerBadge) {
            EXPECT_EQ(w.TextOf("TimerBadgeValue"), c.timerBadge);
        }
        EXPECT_EQ(w.Shown("PlayGameDistancePlay"), c.distancePlayable);
        EXPECT_EQ(ColourOf(w, "PlayGameDistanceLevelRequired"), c.distancePlayable ? kGreen : kRed);
        EXPECT_EQ(w.Shown("DistanceBadge"), c.distanceBadge != nullptr);
        if (c.distanceBadge) {
            EXPECT_EQ(w.TextOf("DistanceBadgeValue"), c.distanceBadge);
        }
    }
}

TEST(MenuContents, LevelScreensShowTheObjectiveAndTheRewardsOfTheNextLevel) {
    struct Case {
        int timer, distance;
        const char* timerObjective;
        const char* timerXp;
        const char* timerCoins;
        const char* distanceObjective;
        const char* distanceXp;
        const char* distanceCoins;
    };
    // The rewards grow in step with the level: 105 XP and 900 coins at level 1 become 1050 and
    // 9000 at level 10, and 315 and 2700 at level 3. The two modes are given different levels in
    // the second row, so a screen that read the other mode's level would fail. Hard mode adds 10
    // seconds to survive and takes 10 away from the distance run.
    const Case cases[] = {
        {1, 1, "Survive during\n30 seconds!\n(40 seconds in Hard mode)", "105", "900",
         "do the distance of\n2300 in 60 seconds!\n(50 seconds in Hard mode)", "105", "900"},
        {10, 3, "Survive during\n84 seconds!\n(94 seconds in Hard mode)", "1050", "9000",
         "do the distance of\n2568 in 60 seconds!\n(50 seconds in Hard mode)", "315", "2700"},
    };
    for (const Case& c : cases) {
        MenuWorld w;
        Returning(w, [&](engine::Store& s) {
            s.SetInt("TimerLevel", c.timer);
            s.SetInt("DistanceLevel", c.distance);
        });
        EXPECT_EQ(w.TextOf("PlayGameChronoObjective"), c.timerObjective);
        EXPECT_EQ(w.TextOf("PlayGameChronoXpReward"), c.timerXp);
        EXPECT_EQ(w.TextOf("PlayGameChronoCoinsReward"), c.timerCoins);
        EXPECT_EQ(w.TextOf("PlayGameDistanceObjective"), c.distanceObjective);
        EXPECT_EQ(w.TextOf("PlayGameDistanceXpReward"), c.distanceXp);
        EXPECT_EQ(w.TextOf("PlayGameDistanceCoinsReward"), c.distanceCoins);
    }
}

TEST(MenuContents, RecordTextsAreFilledOnceWhenTheMenuStarts) {
    MenuWorld w;
    Returning(w, [](engine::Store& s) {
        s.SetInt("Highscore", 1234);
        s.SetFloat("Unlimited_BestTime", 45.9f);
        s.SetFloat("SpeedMax", 87.5f);
        s.SetInt("TimerLevel", 0);
        s.SetInt("DistanceLevel", 6);
    });
    EXPECT_EQ(w.TextOf("HighscoreValue"), "1234");
    // The time drops its fraction, 45.9 to 45, while the top speed below is rounded and padded to
    // three digits, 87.5 to 088.
    EXPECT_EQ(w.TextOf("BestChronoValue"), "45");
    EXPECT_EQ(w.TextOf("SpeedMaxValue"), "088");
    // A stored level of 0 is raised to 1, in the store as well as on the screen, as the next check
    // shows.
    EXPECT_EQ(w.TextOf("TimerLevelValue"), "1");
    EXPECT_EQ(w.store.GetInt("TimerLevel"), 1);
    EXPECT_EQ(w.TextOf("DistanceLevelValue"), "6");
    EXPECT_EQ(w.TextOf("TotalCoinsValue"), "250");
}

TEST(MenuContents, ATopSpeedBelowFortyIsNoRecord) {
    for (float speed : {39.9f, 0.0f}) {
        MenuWorld w;
        Returning(w, [&](engine::Store& s) { s.SetFloat("SpeedMax", speed); });
        // The low speed is cleared in the store too, not merely hidden from the text.
        EXPECT_EQ(w.store.GetFloat("SpeedMax"), 0.0f);
        EXPECT_EQ(w.TextOf("SpeedMaxValue"), "000");
    }
}

TEST(MenuContents, APriceBelowOneReadsFree) {
    struct Case {
        int coins, bucks;
        const char* coinsText;
        const char* bucksText;
    };
    // Each price says what it costs: a price that is charged is never shown as free.
    const Case cases[] = {{5000, 0, "5000", "Free"}, {0, 0, "Free", "Free"}, {1, 12, "1", "12"}};
    for (const Case& c : cases) {
        MenuWorld w;
        // Index 1 is the second aircraft, the one that NextPlane brings into view.
        w.content.aircraft[1].coins = c.coins;
        w.content.aircraft[1].bucks = c.bucks;
        // Level 2 is enough for the second aircraft. Below its level the hangar would show the
        // level needed in place of the buy panel.
        Returning(w, [](engine::Store& s) { s.SetInt("Level", 2); });
        w.GoTo(State::HangarMenu);
        ASSERT_TRUE(w.Tap("NextPlane"));
        EXPECT_EQ(w.TextOf("HangarCoinsPrice"), c.coinsText);
        EXPECT_EQ(w.TextOf("HangarBucksPrice"), c.bucksText);
    }
}

// The level comes before ownership: with a pilot at 5 and an aircraft that needs 8, even an owned
// aircraft can be neither selected, upgraded nor painted.
TEST(MenuContents, AnAircraftAboveThePilotLevelShowsOnlyTheLevelItNeeds) {
    for (bool owned : {false, true}) {
        SCOPED_TRACE(owned ? "owned" : "for sale");
        MenuWorld w;
        w.content.aircraft[1].level = 8;
        Returning(w, [&](engine::Store& s) {
            s.SetInt("Level", 5);
            s.SetInt("PlaneBuyed(FokkerDr1)", owned ? 1 : 0);
        });
        w.GoTo(State::HangarMenu);
        ASSERT_TRUE(w.Tap("NextPlane"));
        EXPECT_TRUE(w.Shown("HangarLevelRequired"));
        EXPECT_EQ(w.TextOf("HangarLevelRequiredTxt"), "Level 8\nRequired");
        for (const char* hidden :
             {"HangarBuyPanel", "HangarSelect", "HangarUpgrade", "HangarPaint"})
            EXPECT_FALSE(w.Shown(hidden)) << hidden;
    }
}

TEST(MenuContents, HangarControlsFollowOwnership) {
    MenuWorld w;
    Returning(w, [](engine::Store& s) { s.SetInt("Level", 2); });
    w.GoTo(State::HangarMenu);
    // The aircraft in view on entry is the first one, which a new player already owns. The next
    // one is for sale, so the two sets of controls change places after the tap.
    for (const char* shown : {"HangarSelect", "HangarUpgrade", "HangarPaint"})
        EXPECT_TRUE(w.Shown(shown)) << shown;
    EXPECT_FALSE(w.Shown("HangarBuyPanel"));
    EXPECT_FALSE(w.Shown("HangarLevelRequired"));
    ASSERT_TRUE(w.Tap("NextPlane"));
    EXPECT_TRUE(w.Shown("HangarBuyPanel"));
    for (const char* hidden :
         {"HangarSelect", "HangarUpgrade", "HangarPaint", "HangarLevelRequired"})
        EXPECT_FALSE(w.Shown(hidden)) << hidden;
    EXPECT_EQ(w.TextOf("HangarPlaneName"), w.content.aircraft[1].title);
}

TEST(MenuContents, AnAircraftIsOfferedExactlyWhenTheWalletHoldsItsPrice) {
    struct Case {
        int coins, bucks;
        bool coinsWorking, bucksWorking;
    };
    // The Fokker costs 1500 coins or 3 bucks.
    const Case cases[] = {{1500, 3, true, true},
                          {1499, 2, false, false},
                          {1500, 2, true, false},
                          {1499, 3, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.coins) + " coins, " + std::to_string(c.bucks) + " bucks");
        MenuWorld w;
        Returning(w, [&](engine::Store& s) {
            s.SetInt("Level", 2);
            s.SetInt("Coins", c.coins);
            s.SetInt("Bucks", c.bucks);
        });
        w.GoTo(State::HangarMenu);
        ASSERT_TRUE(w.Tap("NextPlane"));
        EXPECT_EQ(w.Shown("HangarBuyCoins"), c.coinsWorking);
        // The twin takes the place of the buy button when the price cannot be paid, so one of the
        // two is visible at any time.
        EXPECT_EQ(w.Shown("HangarImpossibleBuyCoins"), !c.coinsWorking);
        EXPECT_EQ(w.Shown("HangarBuyBucks"), c.bucksWorking);
        EXPECT_EQ(w.Shown("HangarImpossibleBuyBucks"), !c.bucksWorking);
    }
}

TEST(MenuContents, TheTwinOfAPurchaseOnlyPlaysTheRefusal) {
    MenuWorld w;
    Returning(w, [](engine::Store& s) {
        s.SetInt("Level", 2);
        // Sounds are switched on in the save because the refusal is recognised by the sound it
        // plays.
        s.SetInt("AllGameSounds", 1);
    });
    w.GoTo(State::HangarMenu);
    ASSERT_TRUE(w.Tap("NextPlane"));
    // Cleared after the taps that lead here, so the list holds just what the refused purchase
    // plays.
    w.played.clear();
    ASSERT_TRUE(w.Tap("HangarImpossibleBuyCoins"));
    EXPECT_EQ(w.played, std::vector<std::string>{"refused"});
    // Neither the aircraft nor the coins have changed: 250 is what the wallet starts with.
    EXPECT_EQ(w.store.GetInt("PlaneBuyed(FokkerDr1)"), 0);
    EXPECT_EQ(w.Wallet().Coins(), 250);
}

TEST(MenuContents, TheBonusOfTheAircraftInViewShowsItsIconAndUses) {
    struct Case {
        const char* bonus;
        const char* hangarIcon;  // nullptr: no icon and no count
        const char* customIcon;
        bool error;
    };
    // "None" and "Rocket" both leave the screen without an icon, but "None" is a valid choice and
    // the unknown "Rocket" must also log an error.
    const Case cases[] = {
        {"Machinegun", "HangarBonusBullets", "CustomBonusBullets", false},
        {"HomingMissile", "HangarBonusHomingMissile", "CustomBonusHomingMissile", false},
        {"Laser", "HangarBonusLaser", "CustomBonusLaser", false},
        {"Boost", "HangarBonusBoost", "CustomBonusBoost", false},
        {"None", nullptr, nullptr, false},
        {"Rocket", nullptr, nullptr, true},
    };
    const char* hangarIcons[] = {"HangarBonusBullets", "HangarBonusHomingMissile",
                                 "HangarBonusLaser", "HangarBonusBoost"};
    const char* customIcons[] = {"CustomBonusBullets", "CustomBonusHomingMissile",
                                 "CustomBonusLaser", "CustomBonusBoost"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bonus);
        MenuWorld w;
        Returning(w, [&](engine::Store& s) {
            s.SetString("BonusType(0)", c.bonus);
            s.SetInt("NbBonus_Plane(0)", 2);
        });
        // Errors logged while the menu was loading are dropped, so the count below belongs to
        // opening the hangar.
        w.log.clear();
        w.GoTo(State::HangarMenu);
        for (const char* icon : hangarIcons)
            EXPECT_EQ(w.Shown(icon), c.hangarIcon && std::string(icon) == c.hangarIcon) << icon;
        EXPECT_EQ(w.Shown("HangarNbBonus"), c.hangarIcon != nullptr);
        if (c.hangarIcon) {
            EXPECT_EQ(w.TextOf("HangarNbBonus"), "2 x ");
        }
        EXPECT_EQ(w.Logged("Error") > 0, c.error);

        w.GoTo(State::CustomAircraft);
        // Without a bonus the whole block is hidden, so its icons and count are looked at just for
        // the bonuses that have one.
        EXPECT_EQ(w.Shown("CustomBonusBlock"), c.customIcon != nullptr);
        if (c.customIcon) {
            for (const char* icon : customIcons)
                EXPECT_EQ(w.Shown(icon), std::string(icon) == c.customIcon) << icon;
            EXPECT_EQ(w.TextOf("CustomNbBonus"), "2 x ");
        }
    }
}

TEST(MenuContents, UpgradesShowLevelsPricesPreviewsAndTheLastLevel) {
    MenuWorld w;
    Returning(w, [](engine::Store& s) {
        s.SetInt("PlaneSpeedLevel(0)", 3);
        s.SetFloat("PlaneSpeedCur(0)", 9.0f);
        s.SetInt("PlaneReactivityLevel(0)", 1);
        s.SetFloat("PlaneReactivityCur(0)", 7.5f);
        s.SetInt("Coins", 10000);
        s.SetInt("Bucks", 19);
    });
    w.GoTo(State::CustomAircraft);
    // At the last level the prices give way to "Level Max" and the buy buttons to their twins,
    // whatever the wallet holds. The raise bar is empty, as there is no further upgrade to
    // preview.
    EXPECT_EQ(w.TextOf("CustomSpeedLevel"), "Level 3/3");
    EXPECT_EQ(w.TextOf("CustomSpeedCoinsPrice"), "Level Max");
    EXPECT_EQ(w.TextOf("CustomSpeedBucksPrice"), "Level Max");
    EXPECT_FALSE(w.Shown("SpeedBuyCoins"));
    EXPECT_TRUE(w.Shown("SpeedImpossibleBuyCoins"));
    EXPECT_FALSE(w.Shown("SpeedBuyBucks"));
    EXPECT_TRUE(w.Shown("SpeedImpossibleBuyBucks"));
    EXPECT_EQ(w.Bar("SpeedRaiseBarFill"), 0.0f);
    // The bars show a hundredth of the stored value, so a speed of 9.0 fills 0.09.
    EXPECT_FLOAT_EQ(w.Bar("SpeedBar"), 0.09f);

    // The second reactivity upgrade: 10000 coins (held) or 20 bucks (one short).
    EXPECT_EQ(w.TextOf("CustomReactivityLevel"), "Level 1/3");
    EXPECT_EQ(w.TextOf("CustomReactivityCoinsPrice"), "10000");
    EXPECT_EQ(w.TextOf("CustomReactivityBucksPrice"), "20");
    EXPECT_TRUE(w.Shown("ReactivityBuyCoins"));
    EXPECT_FALSE(w.Shown("ReactivityImpossibleBuyCoins"));
    EXPECT_FALSE(w.Shown("ReactivityBuyBucks"));
    EXPECT_TRUE(w.Shown("ReactivityImpossibleBuyBucks"));
    // The raise bar previews the value after the upgrade: 0.09 stands for 9.0, against the present
    // 7.5 in the bar below.
    EXPECT_FLOAT_EQ(w.Bar("ReactivityRaiseBarFill"), 0.09f);
    EXPECT_FLOAT_EQ(w.Bar("ReactivityBar"), 0.075f);
}

TEST(MenuContents, TenBucksOfferTheBonusUseAndTheUnownedPaint) {
    // One buck short of the price and exactly the price, the two sides of the limit.
    for (int bucks : {9, 10}) {
        SCOPED_TRACE(bucks);
        MenuWorld w;
        Returning(w, [&](engine::Store& s) { s.SetInt("Bucks", bucks); });
        const bool offered = bucks >= 10;
        w.GoTo(State::HangarMenu);
        // Asks for the buttons' own active flag, not whether they are visible, because the test is
        // still in the hangar and has not opened the custom aircraft screen.
        EXPECT_EQ(w.Get("CustomBonusBuy").ActiveSelf(), offered);
        EXPECT_EQ(w.Get("CustomBonusImpossibleBuy").ActiveSelf(), !offered);
        // Scheme 1 of the first aircraft in preview, not owned.
        w.store.SetInt("TempTexturePlane(0)", 1);
        w.GoTo(State::CustomPainter);
        EXPECT_FALSE(w.Shown("PaintSelect"));
        EXPECT_TRUE(w.Shown("PaintBuyPanel"));
        EXPECT_EQ(w.Shown("PaintBuyBucks"), offered);
        EXPECT_EQ(w.Shown("PaintImpossibleBuyBucks"), !offered);
    }
}

TEST(MenuContents, AnOwnedPaintSchemeInPreviewIsOfferedForUse) {
    MenuWorld w;
    // No preview is written here, so the painter opens with the scheme a new player already has.
    w.Start();
    w.GoTo(State::HangarMenu);
    w.GoTo(State::CustomPainter);
    EXPECT_TRUE(w.Shown("PaintSelect"));
    for (const char* hidden : {"PaintBuyPanel", "PaintBuyBucks", "PaintImpossibleBuyBucks"})
        EXPECT_FALSE(w.Get(hidden).ActiveSelf()) << hidden;
}

TEST(MenuContents, TheRewardScreenSaysWhetherTheNextVideoGivesABuck) {
    for (int videos : {0, 1, 2, 7}) {
        SCOPED_TRACE(videos);
        MenuWorld w;
        Returning(w, [&](engine::Store& s) { s.SetInt("RewardVideo_MainMenu", videos); });
        w.GoTo(State::Shop);
        w.GoTo(State::ShopRewardVideo);
        // Videos watched are counted from 0 and an even count means that the next one gives a
        // buck. After 0 or 2 videos it does, after 1 or 7 the buck comes with the one after.
        EXPECT_EQ(w.Shown("BucksRewards"), videos % 2 == 0);
        EXPECT_EQ(w.Shown("BucksNextRewards"), videos % 2 == 1);
    }
}

TEST(MenuContents, TiltSteeringIsOfferedOnlyWithAGyroscope) {
    for (bool gyro : {false, true}) {
        SCOPED_TRACE(gyro ? "gyroscope" : "no gyroscope");
        MenuWorld w(gyro);
        w.Start();
        w.GoTo(State::HangarMenu);
        ASSERT_TRUE(w.Tap("HangarTestFlight"));
        w.Settle();
        ASSERT_EQ(w.Menu().CurrentState(), State::Controls);
        EXPECT_EQ(w.Shown("CantGyroLogo"), !gyro);
        EXPECT_EQ(w.Get("ControlsTilt").GetComponent<engine::Button>()->Interactable(), gyro);
        // The tap must land in both cases, so it is the disabled button, and not a missed tap,
        // that keeps the scene from changing without a gyroscope.
        ASSERT_TRUE(w.Tap("ControlsTilt"));
        EXPECT_EQ(w.engine->SceneChangePending(), gyro);
    }
}

TEST(MenuContents, TheWalletTextsFollowEveryChange) {
    MenuWorld w;
    w.Start();
    EXPECT_EQ(w.TextOf("CoinsTxt"), "250");
    EXPECT_EQ(w.TextOf("BucksTxt"), "0");
    // The texts are read right after the wallet changes, with no frame run and no menu reload in
    // between.
    w.Wallet().AddBucks(7);
    EXPECT_EQ(w.TextOf("BucksTxt"), "7");
    w.Wallet().UseCoins(50);
    EXPECT_EQ(w.TextOf("CoinsTxt"), "200");
    // Spending lowers the balance from 250 to 200 but leaves the total alone, so the two texts
    // must not be fed from the same value.
    EXPECT_EQ(w.TextOf("TotalCoinsValue"), "250");
}

TEST(MenuContents, TheMainMenuBarsShowTheSelectedAircraft) {
    MenuWorld w;
    w.Start();
    // On the bars' scale of a hundredth, these are a speed of 4.5 and a reactivity of 6.
    EXPECT_FLOAT_EQ(w.Bar("MainMenuSpeedBarFill"), 0.045f);
    EXPECT_FLOAT_EQ(w.Bar("MainMenuReactivityBarFill"), 0.06f);
}

TEST(MenuContents, TheRewardVideoPaysAndTheScreenTurnsToTheNextReward) {
    MenuWorld w(false, true);
    w.Start();
    // The button starts out disabled, as no video is ready yet, and it must come alive by itself
    // while the reward screen is open.
    EXPECT_FALSE(w.Get("WatchVideoButton").GetComponent<engine::Button>()->Interactable());
    w.GoTo(State::Shop);
    w.GoTo(State::ShopRewardVideo);
    w.Frames(30);  // the test service has its videos ready a second after it starts
    ASSERT_TRUE(w.Get("WatchVideoButton").GetComponent<engine::Button>()->Interactable());
    ASSERT_TRUE(w.Tap("WatchVideoButton"));
    ASSERT_EQ(w.ads->Showing(), std::optional<std::string>("RewardVideo_MainMenu"));
    // Runs enough frames for the video to end and pay out. As the first video it gives 100 coins,
    // from 250 to 350, and the buck.
    w.Frames(6 * 60);
    EXPECT_EQ(w.Wallet().Coins(), 350);
    EXPECT_EQ(w.Wallet().Bucks(), 1);
    EXPECT_EQ(w.TextOf("BucksTxt"), "1");
    // One video has now been watched, an odd count, so the open screen must switch to the other
    // reward without being entered again.
    EXPECT_FALSE(w.Shown("BucksRewards"));
    EXPECT_TRUE(w.Shown("BucksNextRewards"));
}
