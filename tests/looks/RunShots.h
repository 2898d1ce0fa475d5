#pragma once

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/desktop/support/Picture.h"

namespace looks {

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
