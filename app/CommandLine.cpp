/*
 * Turns argv into an Options value in two stages. CLI11 first converts and checks each option by
 * itself; the code after the parse then reads the sizes that came as text and applies the rules
 * that join several options. Help and version return before that second stage, with the text to
 * print in helpText. Bad input found in either stage leaves as a CommandLineError, so callers need
 * to know nothing of CLI11.
 */
#include "app/CommandLine.h"

#include <fmt/format.h>
#include <CLI/CLI.hpp>
#include <array>
#include <charconv>

namespace app {

namespace {

// Splits at the first "x" and reads a whole number on each side: "1080x1920" gives 1080 and 1920.
// from_chars skips no spaces and takes no plus sign, so "1080 x1920" and "+1080x1920" are refused.
std::optional<glm::ivec2> ParseScreen(const std::string& text) {
    auto x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    glm::ivec2 size;
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto w = std::from_chars(begin, begin + x, size.x);
    auto h = std::from_chars(begin + x + 1, end, size.y);
    // Each number must end exactly where its part of the text ends, which refuses "1080x1920px". A
    // number too big for an int comes back as an error too. size is read only after this test,
    // since a failed conversion leaves its part unset.
    if (w.ec != std::errc() || w.ptr != begin + x || h.ec != std::errc() || h.ptr != end) {
        return std::nullopt;
    }
    // Both limits are inclusive: 64x64 and 16384x16384 pass.
    if (size.x < 64 || size.y < 64 || size.x > 16384 || size.y > 16384) return std::nullopt;
    return size;
}

// "TOP,RIGHT,BOTTOM,LEFT" in pixels, each 0..16384.
std::optional<engine::SafeArea> ParseSafeArea(const std::string& text) {
    std::array<int, 4> sides{};
    const char* at = text.data();
    const char* end = at + text.size();
    for (size_t n = 0; n < sides.size(); ++n) {
        auto [next, ec] = std::from_chars(at, end, sides[n]);
        // from_chars accepts a minus sign, so negative counts have to be refused here.
        if (ec != std::errc() || sides[n] < 0 || sides[n] > 16384) return std::nullopt;
        const bool last = n + 1 == sides.size();
        // The first three numbers must stop at a comma and the fourth at the end of the text.
        // "80,0,40,0" passes; "80,0,40" fails at its third number, and "80,0,40,0," at its fourth.
        // The test for the end comes before *next is read.
        if (last ? next != end : (next == end || *next != ',')) return std::nullopt;
        at = next + 1;
    }
    return engine::SafeArea{sides[0], sides[1], sides[2], sides[3]};
}

// The check without its note in the help's type column, which would overflow 80 columns;
// the option's text says what it takes.
CLI::Validator Quiet(CLI::Validator check) {
    return check.description("");
}

// A value that starts with "--" is the next option, its own value forgotten: never a file
// name or a scene to take in silence (`--events --frames 5`).
CLI::Validator NotAnOption() {
    return CLI::Validator(
        [](std::string& value) {
            // To CLI11 an empty result means the value passes, and other text is the error
            // message. One leading dash is let through, so a negative number is left to the
            // option's own range check.
            return value.starts_with("--") ? "\"" + value + "\" is an option, not a value" : "";
        },
        "");
}

}  // namespace

Options ParseCommandLine(int argc, const char* const* argv) {
    Options o;
    CLI::App cli{"Aerodash: an arcade flight game.", "aerodash"};
    cli.footer(
        "Keys: arrows move the highlight, Enter or Space press, Escape goes back,\n"
        "F11 full screen. A game controller: stick or d-pad, A and B.\n"
        "Where the game is saved: aerodash save where");
    // Names short enough, and texts brief enough, that the help fits 80 columns.
    cli.get_formatter()->column_width(25);
    cli.set_help_flag("-h,--help", "Show this help and exit");
    cli.set_version_flag("--version", std::string("aerodash ") + AERODASH_VERSION,
                         "Show the version and exit");
    // These two are taken as plain text and parsed after cli.parse; empty means the option was not
    // given.
    std::string screen;
    std::string safeArea;
    // Checked before anything else the option checks, so a forgotten value reads as such.
    const auto value = [&cli](const std::string& name, auto& into, const std::string& text) {
        return cli.add_option(name, into, text)->check(NotAnOption());
    };

    cli.add_flag("--headless", o.headless, "No window: virtual clock and silent audio");
    value("--seconds", o.seconds, "How long to run, in seconds")
        ->type_name("S")
        ->check(Quiet(CLI::PositiveNumber));
    value("--frames", o.frames, "How many frames to run")
        ->type_name("N")
        ->check(Quiet(CLI::PositiveNumber));
    value("--fps", o.fps, "Frames a second of the virtual clock (1-1000)")
        ->type_name("N")
        ->check(Quiet(CLI::Range(1, 1000)));
    value("--seed", o.seed, "Random seed")->type_name("N");
    value("--scene", o.scene, "Start in this scene")->type_name("NAME");
    bool showcase = false;
    cli.add_flag("--showcase", showcase, "Show every aircraft in every paint scheme");
    cli.add_flag("--developer", o.developer, "Offer the developer panel in the menu");
    value("--input", o.input, "Play this timed input script")
        ->type_name("FILE")
        ->check(Quiet(CLI::ExistingFile));
    cli.add_flag("--autopilot", o.autopilot, "A built-in pilot flies the runs");
    value("--screen", screen, "Screen size in pixels")->type_name("WxH");
    value("--safe-area", safeArea, "Pixels a notch covers: top,right,bottom,left")
        ->type_name("T,R,B,L");
    cli.add_flag("--gyro", o.gyro, "The device reports a gyroscope");
    value("--events", o.events, "Record scene loads, writes, log, sounds (JSON)")
        ->type_name("FILE");
    value("--dump", o.dump, "At exit, write the interface and run state")->type_name("FILE");
    value("--screenshot", o.screenshot, "(window) Write a PNG of the window")->type_name("FILE");
    value("--screenshot-at", o.screenshotAt, "(window) ...at this time (first frame)")
        ->type_name("S")
        ->check(Quiet(CLI::NonNegativeNumber));
    value("--save", o.save, "The settings store (saved game) to use")->type_name("PATH");
    CLI::App* save =
        cli.add_subcommand("save", "where | dump | set KEY int|float|string VALUE | reset");
    // The words after "save" are not declared options, so they are kept for remaining() instead of
    // being refused. As a prefix command it stops parsing at the first such word: in `save set KEY
    // int -5` the -5 stays a plain word.
    save->allow_extras();
    save->prefix_command();

    // The help and version exceptions derive from ParseError, so their handlers must stand before
    // the general one, or --help would be reported as an error.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        o.help = true;
        o.helpText = cli.help();
        return o;
    } catch (const CLI::CallForVersion&) {
        o.help = true;
        o.helpText = cli.version() + "\n";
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
        // The size alone cannot tell whether it was typed, because 1080x1920 is also the default.
        // A window needs to know, as it falls back to kWindowSize.
        o.screenGiven = true;
    }
    if (!safeArea.empty()) {
        auto sides = ParseSafeArea(safeArea);
        if (!sides) {
            throw CommandLineError("--safe-area: \"" + safeArea +
                                   "\" is not four pixel counts TOP,RIGHT,BOTTOM,LEFT");
        }
        // Measured against the screen this run will use, so --screen must be handled first.
        // "500,0,500,0" covers 1000 pixels of height: it fits the headless default of 1920 but not
        // the window's 960. A sum equal to the side is refused too, as it leaves nothing.
        const glm::ivec2 on = o.headless || o.screenGiven ? o.screen : kWindowSize;
        if (sides->top + sides->bottom >= on.y || sides->left + sides->right >= on.x) {
            throw CommandLineError(
                fmt::format("--safe-area: \"{}\" leaves no room on the {}x{} "
                            "screen",
                            safeArea, on.x, on.y));
        }
        o.safeArea = *sides;
    }
    if (showcase) {
        if (o.scene) throw CommandLineError("--showcase and --scene both choose the first scene");
        o.scene = "Showcase";
    }
    // These tests ask whether an option was given, not what it holds, so `--screenshot-at 0`
    // counts as given.
    if (o.headless && (o.screenshot || o.screenshotAt)) {
        throw CommandLineError(
            "--screenshot and --screenshot-at photograph the window: not with --headless");
    }
    if (o.screenshotAt && !o.screenshot) {
        throw CommandLineError("--screenshot-at needs --screenshot FILE to write to");
    }
    // The comparison is strict: a picture at 5 seconds is refused when the run also ends at 5.
    if (o.screenshotAt && o.seconds && *o.screenshotAt >= *o.seconds) {
        throw CommandLineError(
            fmt::format("--screenshot-at {} is not before the run ends at "
                        "--seconds {}",
                        *o.screenshotAt, *o.seconds));
    }
    // An empty saveCommand means that no save command was asked for, so a bare `save` has to fail
    // here; otherwise it would start the game.
    if (save->parsed()) {
        o.saveCommand = save->remaining();
        if (o.saveCommand.empty()) throw CommandLineError("save: say where, dump, set or reset");
    }
    return o;
}

}  // namespace app
