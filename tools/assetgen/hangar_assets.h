#pragma once

#include <vector>

#include "hangar.h"
#include "model.h"
#include "output.h"

namespace assetgen {

// Every aircraft's model, in hangar order; throws on a silhouette it cannot build.
std::vector<Model> build_hangar_models(const std::vector<HangarEntry>& hangar);

// models/aircraft/<name>.glb and the four paint schemes Textures/<n>/<m>.png.
void write_hangar(Output& out, const std::vector<HangarEntry>& hangar,
                  const std::vector<Model>& models);

}  // namespace assetgen
