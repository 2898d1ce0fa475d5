#include "app/CommandLine.h"

#include <fmt/format.h>
#include <CLI/CLI.hpp>
#include <charconv>

namespace app {

namespace {

std::optional<glm::ivec2> ParseScreen(const std::string& text) {
    auto x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    glm::ivec2 size;
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto w = std::from_chars(begin, begin + x, size.x);
    auto h = std::from_chars(begin + x + 1, end, size.y);
    if (w.ec != std::errc() || w.ptr != begin + x || h.ec != std::errc() || h.ptr != end) {
        return std::nullopt;
    }
    if (size.x < 64 || size.y < 64 || size.x > 16384 || size.y > 16384) return std::nullopt;
    return size;
}

}  // namespace

Options ParseCommandLine(int argc, const char* const* argv) {
    Options o;
    CLI::App cli{"Aerodash: an arcade flight game.", "aerodash"};
    cli.set_help_flag("-h,--help", "Show this help and exit");
    std::string screen;

    cli.add_flag("--headless", o.headless, "No window: virtual clock and silent audio");
    cli.add_option("--seconds", o.seconds, "How long to run, in seconds")
        ->check(CLI::PositiveNumber);
    cli.add_option("--frames", o.frames, "How many frames to run")->check(CLI::PositiveNumber);
    cli.add_option("--fps", o.fps, "Frames per second of the virtual clock")
        ->check(CLI::Range(1, 1000));
    cli.add_option("--seed", o.seed, "Random seed");
    cli.add_option("--scene", o.scene, "Start in this scene instead of the first one");
    bool showcase = false;
    cli.add_flag("--showcase", showcase,
                 "Start in the aircraft showcase: every aircraft in every paint scheme");
    cli.add_flag("--developer", o.developer,
                 "Offer the developer panel in the menu: reset, boost, restart");
    cli.add_option("--input", o.input, "Timed input script")->check(CLI::ExistingFile);
    cli.add_flag("--autopilot", o.autopilot,
                 "A built-in pilot steers through the track with a player's input");
    cli.add_option("--screen", screen, "Screen size in pixels, WxH");
    cli.add_flag("--gyro", o.gyro, "The device reports a gyroscope");
    cli.add_option("--events", o.events,
                   "Write every scene load, store write, log line and "
                   "sound played as JSON lines to this file");
    cli.add_option("--dump", o.dump, "At exit, write the interface and run state as JSON");
    cli.add_option("--screenshot", o.screenshot, "(window) Write a PNG of the window to this file");
    cli.add_option("--screenshot-at", o.screenshotAt,
                   "(window) ...of the first frame at this time, in seconds (default: the first "
                   "frame)")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--save", o.save, "Settings store to use");
    CLI::App* save = cli.add_subcommand("save",
                                        "Inspect or edit a settings store: "
                                        "dump | set KEY int|float|string VALUE | reset");
    save->allow_extras();
    save->prefix_command();

    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        o.help = true;
        o.helpText = cli.help();
        return o;
    } catch (const CLI::ParseError& e) {
        throw CommandLineError(e.what());
    }
    if (!screen.empty()) {
        auto size = ParseScreen(screen);
        if (!size) {
            throw CommandLineError("--screen: \"" + screen +
                                   "\" is not a size WxH between 64x64 and 16384x16384");
        }
        o.screen = *size;
        o.screenGiven = true;
    }
    if (showcase) {
        if (o.scene) throw CommandLineError("--showcase and --scene both choose the first scene");
        o.scene = "Showcase";
    }
    if (o.headless && (o.screenshot || o.screenshotAt)) {
        throw CommandLineError(
            "--screenshot and --screenshot-at photograph the window: not with --headless");
    }
    if (o.screenshotAt && !o.screenshot) {
        throw CommandLineError("--screenshot-at needs --screenshot FILE to write to");
    }
    if (o.screenshotAt && o.seconds && *o.screenshotAt >= *o.seconds) {
        throw CommandLineError(
            fmt::format("--screenshot-at {} is not before the run ends at "
                        "--seconds {}",
                        *o.screenshotAt, *o.seconds));
    }
    if (save->parsed()) {
        o.saveCommand = save->remaining();
        if (o.saveCommand.empty()) throw CommandLineError("save: say dump, set or reset");
    }
    return o;
}

}  // namespace app
