#pragma once

#include <string>
#include <string_view>

namespace game {

// The game modes as stored under "GameMode".
enum class GameMode { Unlimited = 0, Distance = 1, Timer = 2, TestFlight = 3 };

// Every settings-store key of the game, and the builders of the key families. Keys are
// written exactly as the saved data has them; never spell one anywhere else.
namespace keys {

// Run set-up
inline constexpr std::string_view GameMode = "GameMode";
inline constexpr std::string_view LoadLevel = "LoadLevel";
inline constexpr std::string_view Difficulty = "Difficulty";
inline constexpr std::string_view ControllerMode = "ControllerMode";
inline constexpr std::string_view EnvironmentStyle = "EnvironmentStyle";
inline constexpr std::string_view Daytime = "Daytime";
inline constexpr std::string_view SetChrono = "SetChrono";
inline constexpr std::string_view DistanceToDo = "DistanceToDo";
inline constexpr std::string_view XpReward = "XpReward";
inline constexpr std::string_view CoinsReward = "CoinsReward";

// Progress and records
inline constexpr std::string_view Level = "Level";
inline constexpr std::string_view Xp = "Xp";
inline constexpr std::string_view DistanceLevel = "DistanceLevel";
inline constexpr std::string_view TimerLevel = "TimerLevel";
inline constexpr std::string_view Highscore = "Highscore";
inline constexpr std::string_view UnlimitedBestTime = "Unlimited_BestTime";
inline constexpr std::string_view SpeedMax = "SpeedMax";

// Wallet
inline constexpr std::string_view Coins = "Coins";
inline constexpr std::string_view TotalCoins = "TotalCoins";
inline constexpr std::string_view Bucks = "Bucks";

// Sound switches
inline constexpr std::string_view MenuMusic = "MenuMusic";
inline constexpr std::string_view GameMusic = "GameMusic";
inline constexpr std::string_view AllGameSounds = "AllGameSounds";

// Maps, flow, ads and first launch
inline constexpr std::string_view AllMapsUnlock = "AllMapsUnlock";
inline constexpr std::string_view InterstitialAdsScript = "InterstitialAdsScript";
inline constexpr std::string_view RewardVideoMainMenu = "RewardVideo_MainMenu";
inline constexpr std::string_view AlreadyPlay = "AlreadyPlay";

// The aircraft in use: a test flight reads the Try key of each pair. (Inside this
// namespace GameMode is the key, so the mode is spelt game::GameMode.)
std::string_view Plane(game::GameMode mode);          // "TryPlane" | "Plane"
std::string_view PlaneNum(game::GameMode mode);       // "TryPlaneNum" | "PlaneNum"
std::string_view SpeedCur(game::GameMode mode);       // "TrySpeedCur" | "SpeedCur"
std::string_view ReactivityCur(game::GameMode mode);  // "TryReactivityCur" | "ReactivityCur"
inline constexpr std::string_view TryPlane = "TryPlane";
inline constexpr std::string_view TryPlaneNum = "TryPlaneNum";
inline constexpr std::string_view TrySpeedCur = "TrySpeedCur";
inline constexpr std::string_view TryReactivityCur = "TryReactivityCur";

// Per aircraft by name and by hangar index n, per paint scheme m.
std::string PlaneBuyed(std::string_view aircraftName);
std::string PlaneSpeedLevel(int n);
std::string PlaneReactivityLevel(int n);
std::string PlaneSpeedCur(int n);
std::string PlaneReactivityCur(int n);
std::string TexturePlane(int n);
std::string TempTexturePlane(int n);
std::string TextureBuyed(int n, int m);
std::string NbBonusPlane(int n);
std::string BonusType(int n);

}  // namespace keys
}  // namespace game
