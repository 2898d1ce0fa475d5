/*
 * Stores each line for Last first, then echoes it and calls the listener.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

void Log::Print(std::string_view line) {
    m_last.assign(line);
    if (m_echo) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    if (m_listener) m_listener(line);
}

}  // namespace engine
