#pragma once

#include <memory>

#include "engine/render/Mesh.h"

namespace desktop_testing {

// A cube of side 1 about the origin, one flat-shaded quad per face, each face's uvs
// spanning the whole texture.
std::shared_ptr<const engine::Mesh> CubeMesh();
// The same cube made of its eight corners only, each shared by three faces, with a normal
// per corner pointing out of it (as a smooth-shaded mesh has), and no uvs.
std::shared_ptr<const engine::Mesh> SharedCornerCubeMesh();

}  // namespace desktop_testing
