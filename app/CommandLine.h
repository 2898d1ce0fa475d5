#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/services/DeviceServices.h"

namespace app {

// The window's size unless --screen gives one.
inline constexpr glm::ivec2 kWindowSize{540, 960};

// What the player or a test asked for on the command line.
struct Options {
    bool headless = false;
    std::optional<double> seconds;
    std::optional<int64_t> frames;
    int fps = 60;
    uint32_t seed = 1;
    std::optional<std::string> scene;  // --showcase sets it to "Showcase"
    bool developer = false;            // offer the developer panel in the menu
    std::optional<std::filesystem::path> input;
    bool autopilot = false;
    glm::ivec2 screen{1080, 1920};
    bool screenGiven = false;
    engine::SafeArea safeArea{};  // what a notch covers, as the device would report it
    bool gyro = false;
    std::optional<std::filesystem::path> events;
    std::optional<std::filesystem::path> dump;
    // Window only: a PNG of the frame drawn at screenshotAt seconds (the first frame when
    // not given).
    std::optional<std::filesystem::path> screenshot;
    std::optional<double> screenshotAt;
    std::optional<std::filesystem::path> save;
    // `save dump|set|reset ...`: the words after "save", empty when not asked.
    std::vector<std::string> saveCommand;
    // --help or --version: print helpText and exit.
    bool help = false;
    std::string helpText;

    // The store named by --save, else `fallback`, the one in the player's data folder.
    std::filesystem::path SavePath(const std::filesystem::path& fallback) const {
        return save ? *save : fallback;
    }
};

class CommandLineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses argv; throws CommandLineError naming the bad option or value.
Options ParseCommandLine(int argc, const char* const* argv);

}  // namespace app
