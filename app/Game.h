#pragma once

#include <filesystem>

#include "app/CommandLine.h"

namespace app {

// Opens the settings store and the asset folder (found from the game's executable), sets up the
// engine and its platform, and plays: the `save` command, a headless run, or the window. Returns
// the process exit code; bad input (an unknown scene, a bad input script) is reported before
// anything runs.
int RunGame(const Options& options, const std::filesystem::path& executable);

}  // namespace app
