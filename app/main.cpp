/*
 * Turns the command line into options and runs the game, reporting errors on stderr: a rejected
 * command line exits with 2, a run that throws with 1.
 */
#include <cstdio>
#include <exception>
#include <iostream>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "engine/platform/ProgramPath.h"

int main(int argc, char** argv) {
    // Declared outside the try block because the help check and the run still read it.
    app::Options options;
    try {
        options = app::ParseCommandLine(argc, argv);
    } catch (const app::CommandLineError& e) {
        std::fprintf(stderr, "aerodash: %s\nRun aerodash --help for the options.\n", e.what());
        return 2;
    }
    if (options.help) {
        std::cout << options.helpText;
        return 0;
    }
    try {
        return app::RunGame(options, engine::ProgramPath(argv[0]));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "aerodash: %s\n", e.what());
        return 1;
    }
}
