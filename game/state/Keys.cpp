/*
 * Builds the store keys that depend on a mode, an aircraft or a paint scheme. The keys of the
 * aircraft in use choose between two spellings by the mode's trial flag, so a test flight leaves
 * the entries of normal runs alone. The others join a prefix and a value, without checking that
 * the index exists.
 */
#include "game/state/Keys.h"

#include "game/state/Modes.h"

namespace game::keys {

namespace {

std::string Indexed(std::string_view prefix, int n) {
    // Only the closing parenthesis is added, so the prefix must end with the opening one:
    // "TexturePlane(" and 2 give "TexturePlane(2)".
    return std::string(prefix) + std::to_string(n) + ")";
}

std::string_view Pair(game::GameMode mode, std::string_view tryKey, std::string_view plainKey) {
    return game::ModeOf(mode).trial ? tryKey : plainKey;
}

}  // namespace

std::string_view Plane(game::GameMode mode) {
    return Pair(mode, TryPlane, "Plane");
}
std::string_view PlaneNum(game::GameMode mode) {
    return Pair(mode, TryPlaneNum, "PlaneNum");
}
std::string_view SpeedCur(game::GameMode mode) {
    return Pair(mode, TrySpeedCur, "SpeedCur");
}
std::string_view ReactivityCur(game::GameMode mode) {
    return Pair(mode, TryReactivityCur, "ReactivityCur");
}

std::string PlaneBuyed(std::string_view aircraftName) {
    return "PlaneBuyed(" + std::string(aircraftName) + ")";
}
std::string PlaneSpeedLevel(int n) {
    return Indexed("PlaneSpeedLevel(", n);
}
std::string PlaneReactivityLevel(int n) {
    return Indexed("PlaneReactivityLevel(", n);
}
std::string PlaneSpeedCur(int n) {
    return Indexed("PlaneSpeedCur(", n);
}
std::string PlaneReactivityCur(int n) {
    return Indexed("PlaneReactivityCur(", n);
}
std::string TexturePlane(int n) {
    return Indexed("TexturePlane(", n);
}
std::string TempTexturePlane(int n) {
    return Indexed("TempTexturePlane(", n);
}
std::string TextureBuyed(int n, int m) {
    // The two parts join without a separator: n = 1 and m = 2 give
    // "TextureBuyed_Plane(1)Texture(2)".
    return Indexed("TextureBuyed_Plane(", n) + Indexed("Texture(", m);
}
std::string NbBonusPlane(int n) {
    return Indexed("NbBonus_Plane(", n);
}
std::string BonusType(int n) {
    return Indexed("BonusType(", n);
}

}  // namespace game::keys
