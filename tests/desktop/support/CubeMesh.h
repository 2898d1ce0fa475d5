#pragma once

#include <memory>

#include "engine/render/Mesh.h"

namespace desktop_testing {

// A cube of side 1 about the origin, one flat-shaded quad per face, each face's uvs
// spanning the whole texture.
std::shared_ptr<const engine::Mesh> CubeMesh();

}  // namespace desktop_testing
