#pragma once

#include "engine/platform/gles/GlHandle.h"

namespace engine {

// Compiles and links a GLSL ES 3.00 program. Throws std::runtime_error naming the program
// and quoting the driver's log when a stage does not compile or the program does not link.
GlProgram BuildProgram(const char* name, const char* vertexSource, const char* fragmentSource);

}  // namespace engine
