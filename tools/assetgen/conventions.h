#pragma once

#include "output.h"

namespace assetgen {

// Records in the manifest the conventions every generated file follows, for the
// engine's loaders: axes and winding, the shared paint layout, normal maps.
void write_conventions(Output& out);

}  // namespace assetgen
