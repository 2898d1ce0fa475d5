#pragma once

#include <string>

#include "airframe.h"

namespace assetgen {

// The geometry of one silhouette, nose towards +z, wingspan about 10 units, in
// design coordinates (not yet centred). Throws on an unknown silhouette.
AircraftDesign design_for(const std::string& silhouette);

}  // namespace assetgen
