#pragma once

#include <array>
#include <initializer_list>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/desktop/support/Picture.h"

class Game;

namespace looks {

// KEY, TYPE (int, float, string), VALUE, as the game's save set command takes them.
using StoredKey = std::array<std::string, 3>;

// A pilot past the tutorial, set for a Normal Unlimited run in the first aircraft, with
// these keys besides.
void ReturningPilot(const Game& game, std::initializer_list<StoredKey> keys);

// A run of one map style and time of day, photographed in the window once the run has faded in,
// with the interface as it stood at that frame.
struct RunShot {
    desktop_testing::Picture picture;
    nlohmann::json dump;
};

// Every shot is taken once per test program and kept; AERODASH_LOOKS_SHOTS names a folder to
// keep the PNGs in for a look.
const RunShot& ShotOf(int style, int daytime);

// WCAG relative luminance of an sRGB colour.
float Luminance(glm::vec3 srgb);
float Contrast(glm::vec3 a, glm::vec3 b);

}  // namespace looks
