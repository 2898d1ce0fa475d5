#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

// Whether a box in a mesh's own axes lies wholly outside the view: clipFromMesh
// (projection × view × model) takes it into GL's clip space, and all eight of its corners
// are beyond the same one of the view volume's six faces. Then nothing of the mesh can be
// drawn, whatever the model's scale, mirroring or shear. A box that crosses the volume, or
// only passes close to its corner, counts as inside: it is drawn, and the GPU clips it.
bool OutsideView(const glm::mat4& clipFromMesh, glm::vec3 boxMin, glm::vec3 boxMax);

}  // namespace engine
