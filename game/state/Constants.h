#pragma once

#include <string_view>

namespace game {

// The game's shared tuning constants.
struct Constants {
    static constexpr float CameraAnimationTime = 0.4f;   // menu camera slide, seconds
    static constexpr int NbAmeliorationsPossibles = 3;   // upgrades per ability per aircraft
    static constexpr int AbilityStartCoinsPrice = 5000;  // 5000, 10000, 15000
    static constexpr int AbilityStartBucksPrice = 10;    // 10, 20, 30
    static constexpr int StartBucks = 0;
    static constexpr int StartCoins = 250;
    static constexpr int XpMultiplierByLevel = 300;  // level L needs L x 300 XP
    static constexpr int BaseDistanceLevel = 2166;   // distance of Distance level 0
    static constexpr int DistanceByLevel = 134;
    static constexpr int CoinsMultiplierByGameModeLevel = 900;
    static constexpr int HardModeValueModificator = 10;  // seconds, and a 10 % reward bonus
    static constexpr float SpeedMultiplicator = 0.4f;    // speed gained per second
    static constexpr int ChronoTimerMode = 60;           // chrono of a Distance run
    static constexpr std::string_view TxtBtnGameBase = "Game Music\n";
    static constexpr std::string_view TxtBtnMenuBase = "Menu Music\n";
    static constexpr std::string_view TxtBtnSoundsBase = "Game Sounds\n";
    static constexpr float InformationsChrono = 1.0f;  // chrono message animation, seconds
    static constexpr float FadeInDuration = 1.0f;
    static constexpr float SpeedMax = 156.0f;  // speedometer full scale (not the "SpeedMax" key)
    static constexpr float StartYPosChrono = -45.0f;
    static constexpr float EndYPosChrono = 0.0f;
    static constexpr float StartYPosScore = 148.0f;
    static constexpr float EndYPosScore = 188.0f;
};

}  // namespace game
