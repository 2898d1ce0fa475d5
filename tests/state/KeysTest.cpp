/*
 * Compares the strings built by the key functions with literals written out in full, so a changed
 * bracket, underscore or capital letter fails here. One test covers the families that take a name
 * or numbers, the other the keys that depend on the game mode, where the test flight has its own
 * set.
 */
#include <gtest/gtest.h>

#include "game/state/Keys.h"

using namespace game;

namespace {

TEST(Keys, FamiliesBuildTheSavedSpelling) {
    struct Case {
        std::string built;
        const char* expected;
    };
    // TextureBuyed gets two different numbers, so that swapped arguments would show, and 3 beside
    // 10 shows that numbers are not padded.
    for (const Case& c : {
             Case{keys::PlaneBuyed("SpowithF1Camel"), "PlaneBuyed(SpowithF1Camel)"},
             Case{keys::NbBonusPlane(3), "NbBonus_Plane(3)"},
             Case{keys::NbBonusPlane(10), "NbBonus_Plane(10)"},
             Case{keys::TextureBuyed(2, 1), "TextureBuyed_Plane(2)Texture(1)"},
             Case{keys::TexturePlane(0), "TexturePlane(0)"},
             Case{keys::TempTexturePlane(7), "TempTexturePlane(7)"},
             Case{keys::PlaneSpeedLevel(4), "PlaneSpeedLevel(4)"},
             Case{keys::PlaneReactivityLevel(5), "PlaneReactivityLevel(5)"},
             Case{keys::PlaneSpeedCur(6), "PlaneSpeedCur(6)"},
             Case{keys::PlaneReactivityCur(8), "PlaneReactivityCur(8)"},
             Case{keys::BonusType(9), "BonusType(9)"},
         }) {
        EXPECT_EQ(c.built, c.expected);
    }
}

TEST(Keys, TestFlightReadsTheTryKeyOfEachPair) {
    for (GameMode mode : {GameMode::Unlimited, GameMode::Distance, GameMode::Timer}) {
        EXPECT_EQ(keys::Plane(mode), "Plane");
        EXPECT_EQ(keys::PlaneNum(mode), "PlaneNum");
        EXPECT_EQ(keys::SpeedCur(mode), "SpeedCur");
        EXPECT_EQ(keys::ReactivityCur(mode), "ReactivityCur");
    }
    EXPECT_EQ(keys::Plane(GameMode::TestFlight), "TryPlane");
    EXPECT_EQ(keys::PlaneNum(GameMode::TestFlight), "TryPlaneNum");
    EXPECT_EQ(keys::SpeedCur(GameMode::TestFlight), "TrySpeedCur");
    EXPECT_EQ(keys::ReactivityCur(GameMode::TestFlight), "TryReactivityCur");
}

}  // namespace
