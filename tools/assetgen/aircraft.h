#pragma once

#include <string>

#include "model.h"

namespace assetgen {

// An aircraft model: root node `name` with child "Body" (one painted mesh) and
// either "Propeller" (origin on the spin axis at the nose, turning about its own
// z) or "Exhaust" (the glowing jet exits). The origin is the centre of mass.
Model build_aircraft(const std::string& name, const std::string& silhouette);

}  // namespace assetgen
