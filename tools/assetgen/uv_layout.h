#pragma once

#include <glm/glm.hpp>

namespace assetgen::uv {

// The one texture layout every aircraft shares, so any paint scheme fits any model.
// Rectangles are (u0, v0, u1, v1) with v = 0 at the top row of the image.
//
//   +-------------------------------------------+  v 0
//   | fuselage: u = nose (0) to tail (1);        |
//   | v = round the body: top 0, right side      |
//   | 1/8, belly 1/4, left side 3/8, top 1/2     |
//   +---------------------+---------------------+  v 0.5
//   | wings, seen from    | tail plane, from    |
//   | above: u = left tip | above, as wings     |
//   | to right tip,       +---------------+-----+  v 0.6875
//   | v = leading edge    | fin, seen     |glass|
//   | to trailing edge    | from the right+-----+  v 0.8125
//   | at every span       | u = trailing  |metal|
//   |                     | to leading    |     |
//   |                     | edge, v = top |     |
//   |                     | to root       |     |
//   |                     +---------------+-----+  v 0.9375
//   |                     | pods: floats, nacelles, tanks, as the fuselage
//   +---------------------+---------------------+  v 1
//   u 0                 u 0.5          u 0.875  u 1
//
// Pods wrap like the fuselage but take only its colours, never its markings.
// Glass (canopies) and metal (struts, wheels, intakes) are flat colours: those
// parts map to the centre of their square.
inline constexpr glm::vec4 kFuselage{0.0f, 0.0f, 1.0f, 0.5f};
inline constexpr glm::vec4 kWings{0.0f, 0.5f, 0.5f, 1.0f};
inline constexpr glm::vec4 kTailPlane{0.5f, 0.5f, 1.0f, 0.6875f};
inline constexpr glm::vec4 kFin{0.5f, 0.6875f, 0.875f, 0.9375f};
inline constexpr glm::vec4 kGlass{0.875f, 0.6875f, 1.0f, 0.8125f};
inline constexpr glm::vec4 kMetal{0.875f, 0.8125f, 1.0f, 0.9375f};
inline constexpr glm::vec4 kPods{0.5f, 0.9375f, 1.0f, 1.0f};

inline constexpr glm::vec2 centre(glm::vec4 r) {
    return {0.5f * (r.x + r.z), 0.5f * (r.y + r.w)};
}

}  // namespace assetgen::uv
