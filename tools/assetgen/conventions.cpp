/*
 * Fills one manifest section with descriptive text and with the texture rectangles. The rectangles
 * come straight from the uv constants, so they follow a layout change by themselves, while the
 * text has to be edited by hand whenever the generators change.
 */
#include "conventions.h"

#include "uv_layout.h"

namespace assetgen {

namespace {

// Four plain numbers in x, y, z, w order, the same for every region.
nlohmann::json rect(glm::vec4 r) {
    return {r.x, r.y, r.z, r.w};
}

}  // namespace

void write_conventions(Output& out) {
    auto& c = out.section("conventions");
    c["axes"] =
        "game world axes as written: x right, y up, z forward (aircraft noses point +z); "
        "left-handed, the renderer converts";
    c["winding"] =
        "counter-clockwise seen from outside in the coordinates as written; "
        "normal = normalize(cross(b - a, c - a)); flat shaded";
    c["texcoords"] = "glTF: (0, 0) is the top-left pixel of the image";
    c["normal_maps"] = "tangent space, red +u, green towards the top of the image, blue out";
    c["paint_layout"] = {{"fuselage", rect(uv::kFuselage)},
                         {"wings", rect(uv::kWings)},
                         {"tail_plane", rect(uv::kTailPlane)},
                         {"fin", rect(uv::kFin)},
                         {"glass", rect(uv::kGlass)},
                         {"metal", rect(uv::kMetal)},
                         {"pods", rect(uv::kPods)}};
}

}  // namespace assetgen
