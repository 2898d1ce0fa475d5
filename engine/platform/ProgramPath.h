#pragma once

#include <filesystem>

namespace engine {

// The running program's own file, wherever it was started from: a program found on PATH
// gets only its name in argv[0]. Falls back to argv0 when the system cannot say. Each
// window platform defines it.
std::filesystem::path ProgramPath(const char* argv0);

}  // namespace engine
