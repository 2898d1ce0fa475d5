#pragma once

// The OpenGL ES 3.0 functions: the browser's WebGL2 under Emscripten, libepoxy elsewhere.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
