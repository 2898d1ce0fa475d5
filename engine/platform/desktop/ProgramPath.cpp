#include "engine/platform/ProgramPath.h"

#include <SDL.h>

namespace engine {

std::filesystem::path ProgramPath(const char* argv0) {
    const std::filesystem::path given(argv0);
    char* folder = SDL_GetBasePath();  // resolved, links followed; needs no SDL_Init
    if (!folder) return given;
    std::filesystem::path program = std::filesystem::path(folder) / given.filename();
    SDL_free(folder);
    return program;
}

}  // namespace engine
