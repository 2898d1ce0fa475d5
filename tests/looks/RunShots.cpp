/*
 * Takes screenshots of autopiloted runs, and measures colours, for the tests that judge pictures.
 * ShotOf hands out a stored shot or has Take make one: Take writes the save keys through
 * ReturningPilot, runs the game until the fade is over, then loads the picture and the interface
 * dump of that same run. Luminance and Contrast work on plain colours and need no run.
 */
#include "tests/looks/RunShots.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "Game.h"

namespace looks {

namespace {

// Each key is a separate run of the game's save command, so a refused key stops the shot with the
// game's own output.
void Set(const Game& game, const std::string& key, const std::string& type,
         const std::string& value) {
    Game::Result r = game.Run({"save", "set", key, type, value});
    if (r.exitCode != 0) throw std::runtime_error("save set " + key + ": " + r.output);
}

// Whether the black cover the run fades in from still shows.
bool FadingIn(const nlohmann::json& dump) {
    for (const nlohmann::json& e : dump["elements"]) {
        const std::string& path = e["path"].get_ref<const std::string&>();
        if (path.ends_with("/BlackScreen") && e["imageColour"][3].get<double>() > 0.005)
            return true;
    }
    return false;
}

RunShot Take(int style, int daytime) {
    // No sound card here: a silent device that keeps time, without the search for one.
    setenv("ALSOFT_DRIVERS", "null", 1);
    Game game;
    ReturningPilot(game, {{"EnvironmentStyle", "int", std::to_string(style)},
                          {"Daytime", "int", std::to_string(daytime)}});
    const std::string png = (game.Folder() / "shot.png").string();
    // The window keeps real time and a loaded machine draws few frames, so the run may still
    // be fading in when the shot is due: then it is taken again, later.
    for (double at = 3.0;; at *= 2.0) {
        // The due time doubles from 3 to 6, 12 and 24 seconds. Each try writes to the same picture
        // and dump paths.
        Game::Result r =
            game.Run({"--scene", "Race_Unlimited", "--seed", "3", "--autopilot", "--screenshot",
                      png, "--screenshot-at", std::to_string(at), "--dump", game.Dump()});
        if (r.exitCode != 0) throw std::runtime_error("the run failed: " + r.output);
        if (!FadingIn(game.ReadDump())) break;
        // Of the times tried, 24 is the first above 20, so the fourth try is the last.
        if (at > 20.0) throw std::runtime_error("the run was still fading in at 24 s");
    }
    if (const char* keep = std::getenv("AERODASH_LOOKS_SHOTS")) {
        std::filesystem::copy_file(
            png,
            std::filesystem::path(keep) /
                ("run_s" + std::to_string(style) + "_d" + std::to_string(daytime) + ".png"),
            std::filesystem::copy_options::overwrite_existing);
    }
    return {desktop_testing::Picture::Load(png), game.ReadDump()};
}

}  // namespace

void ReturningPilot(const Game& game, std::initializer_list<StoredKey> keys) {
    for (const auto& [key, type, value] :
         std::initializer_list<StoredKey>{{"AlreadyPlay", "int", "1"},
                                          {"GameMode", "int", "0"},
                                          {"Plane", "string", "SpowithF1Camel"},
                                          {"SpeedCur", "float", "4.5"},
                                          {"ReactivityCur", "float", "6"},
                                          {"Difficulty", "string", "Normal"}})
        Set(game, key, type, value);
    // Written after the defaults, so a key given here replaces the default of the same name.
    for (const auto& [key, type, value] : keys)
        Set(game, key, type, value);
}

const RunShot& ShotOf(int style, int daytime) {
    static std::map<std::pair<int, int>, std::unique_ptr<RunShot>> shots;
    auto& shot = shots[{style, daytime}];
    // If Take throws, the slot stays empty and the next call for this pair tries again. Once
    // filled it is never replaced, so the returned reference stays good.
    if (!shot) shot = std::make_unique<RunShot>(Take(style, daytime));
    return *shot;
}

float Luminance(glm::vec3 srgb) {
    auto linear = [](float c) {
        return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(srgb.r) + 0.7152f * linear(srgb.g) + 0.0722f * linear(srgb.b);
}

// The order of the colours does not matter. Equal colours give 1, and white on black gives 1.05 /
// 0.05 = 21.
float Contrast(glm::vec3 a, glm::vec3 b) {
    float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

}  // namespace looks
