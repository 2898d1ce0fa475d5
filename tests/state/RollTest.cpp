#include <gtest/gtest.h>

#include <stdexcept>

#include "game/state/Roll.h"

namespace {

// The bank is spread over the hangar, whatever its size: the first aircraft banks
// rotationMax / fleet, the last one rotationMax.
TEST(Roll, TheLastAircraftOfAnyHangarBanksFully) {
    for (int fleet : {1, 5, 11, 14}) {
        game::SetFleetSize(fleet);
        EXPECT_FLOAT_EQ(game::RollFor(1.0f, fleet - 1, 20.0f), -20.0f) << fleet;
        EXPECT_FLOAT_EQ(game::RollFor(-1.0f, 0, 20.0f), 20.0f / static_cast<float>(fleet)) << fleet;
        EXPECT_FLOAT_EQ(game::RollFor(0.0f, fleet - 1, 20.0f), 0.0f) << fleet;
    }
}

TEST(Roll, AnEmptyHangarIsRefused) {
    game::SetFleetSize(3);
    EXPECT_THROW(game::SetFleetSize(0), std::invalid_argument);
    EXPECT_THROW(game::SetFleetSize(-2), std::invalid_argument);
    EXPECT_EQ(game::FleetSize(), 3) << "a refused size leaves the last one";
}

}  // namespace
