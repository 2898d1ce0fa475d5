#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "game/state/Constants.h"
#include "game/state/Keys.h"

namespace engine {
class Store;
}

namespace game {

// What a mode's chrono does: count up from 0, or count down and, at 0, lose or win the run.
enum class Chrono { Up, DownToLoss, DownToWin };

// What a finished run pays: XP and coins from its points, with the records kept (score,
// best chrono, top speed); the rewards of its level; or nothing.
enum class Rewards { ByPoints, ByLevel, None };

// A number a mode's level sets: level x perLevel + base.
struct ByLevel {
    int perLevel;
    int base;
    constexpr int At(int level) const { return level * perLevel + base; }
};

// One run mode: everything the game decides by mode, in one row. Adding a mode is a row here
// (and its GameMode value) plus what its scene builds.
struct Mode {
    GameMode id;
    std::string_view scene;  // the run's scene
    std::string_view label;  // its control on the end-of-run panel; "" when not offered there
    bool enemy;              // the enemy flies and the aircraft's weapons serve
    bool speedGrowth;        // the speed grows and keeps changes; else the aircraft's own speed
    Chrono chrono;
    std::string_view levelKey;  // the key of its level; "" without levels
    Rewards rewards;
    // The chrono's start in seconds ("SetChrono"), when the run set-up writes it.
    std::optional<ByLevel> chronoStart;
    // Won by flying this distance ("DistanceToDo"); none for the other modes.
    std::optional<ByLevel> distanceGoal;
    bool trial;  // a test flight: an aircraft on trial (the Try keys), no score, its own ending
};

inline constexpr std::array<Mode, 4> kModes{{
    {GameMode::Unlimited, "Race_Unlimited", "UNLIMITED", true, true, Chrono::Up, "",
     Rewards::ByPoints, std::nullopt, std::nullopt, false},
    {GameMode::Distance, "Race_Distance", "DISTANCE", false, false, Chrono::DownToLoss,
     keys::DistanceLevel, Rewards::ByLevel, ByLevel{0, Constants::ChronoTimerMode},
     ByLevel{Constants::DistanceByLevel, Constants::BaseDistanceLevel}, false},
    {GameMode::Timer, "Race_Timer", "TIMER", false, true, Chrono::DownToWin, keys::TimerLevel,
     Rewards::ByLevel, ByLevel{6, 24}, std::nullopt, false},
    {GameMode::TestFlight, "Race_TestAircraft", "", true, false, Chrono::DownToLoss, "",
     Rewards::None, std::nullopt, std::nullopt, true},
}};

// The row of a mode.
const Mode& ModeOf(GameMode mode);
// The row of the mode whose run plays in `scene`, or nullptr when none does.
const Mode* ModeOfScene(std::string_view scene);
// The mode of the run set up in the store; a value no mode has reads as Unlimited.
const Mode& StoredMode(const engine::Store& store);
// A chrono of `seconds` on Hard or not: Hard takes time off a count-down to lose and adds
// time to one that must be survived.
int ChronoOnDifficulty(const Mode& mode, int seconds, bool hard);

}  // namespace game
