#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Mesh.h"

namespace engine {

// A corner of one facet as the world shader reads it. Every triangle is one flat facet and
// gets three corners of its own, each carrying what is the same all over the facet, so the
// shader lights it without working that out again from screen-space changes per pixel.
struct FacetVertex {
    glm::vec3 position;
    glm::vec2 uv;
    // The facet's unit normal, turned to the side its corners' normals point to; w is 1
    // when they give no side (a mesh without normals), and the shader turns it to the camera.
    glm::vec4 normal;
    // How fast u and v change along the facet per unit of position: the normal map's frame.
    glm::vec3 uGradient;
    glm::vec3 vGradient;
};

// The mesh's triangles in order, three corners each. Its arrays must fit together (the
// mesh cache checks them first); a mesh without uvs has zero gradients.
std::vector<FacetVertex> FacetVertices(const Mesh& mesh);

}  // namespace engine
