/*
 * Draws the square texture of an aircraft from a hangar index and a scheme number. The entry point
 * picks one of four painters; each lays a plain livery into the UV regions, then goes over it with
 * per-texel region functions, filled shapes or both. Later paint goes on top of earlier paint, so
 * the order of calls decides what shows. Weathering comes last and shades the decals along with
 * the rest. Nothing is random: the same two numbers give the same image.
 */
#include "paint.h"

#include <cmath>
#include <functional>
#include <glm/gtc/constants.hpp>
#include <string>

#include "draw.h"
#include "font5x7.h"
#include "noise.h"
#include "uv_layout.h"

namespace assetgen {

namespace {

constexpr float kSize = static_cast<float>(kPaintSize);
const glm::vec4 kWhite{0.95f, 0.95f, 0.93f, 1.0f};
const glm::vec4 kBlack{0.08f, 0.08f, 0.09f, 1.0f};
const glm::vec4 kGlassColour{0.22f, 0.34f, 0.44f, 1.0f};
const glm::vec4 kMetalColour{0.24f, 0.24f, 0.26f, 1.0f};

// Three colour roles for the base livery. Painters may fill them differently from the factory
// table: racing, for one, passes white as primary and the factory primary as secondary.
struct Livery {
    glm::vec4 primary;
    glm::vec4 secondary;
    glm::vec4 accent;
};

// One factory livery per hangar slot, no two alike.
const Livery kFactory[] = {
    {{0.45f, 0.47f, 0.25f, 1}, {0.88f, 0.84f, 0.70f, 1}, {0.78f, 0.12f, 0.12f, 1}},
    {{0.80f, 0.10f, 0.08f, 1}, {0.95f, 0.95f, 0.93f, 1}, {0.10f, 0.10f, 0.10f, 1}},
    {{0.98f, 0.80f, 0.10f, 1}, {0.12f, 0.12f, 0.12f, 1}, {0.85f, 0.15f, 0.10f, 1}},
    {{0.20f, 0.50f, 0.85f, 1}, {0.82f, 0.83f, 0.86f, 1}, {0.95f, 0.85f, 0.20f, 1}},
    {{0.10f, 0.45f, 0.25f, 1}, {0.90f, 0.86f, 0.72f, 1}, {0.80f, 0.20f, 0.15f, 1}},
    {{0.78f, 0.80f, 0.82f, 1}, {0.15f, 0.20f, 0.55f, 1}, {0.95f, 0.75f, 0.10f, 1}},
    {{0.12f, 0.20f, 0.45f, 1}, {0.92f, 0.92f, 0.92f, 1}, {0.85f, 0.20f, 0.20f, 1}},
    {{0.95f, 0.50f, 0.10f, 1}, {0.95f, 0.95f, 0.93f, 1}, {0.20f, 0.20f, 0.25f, 1}},
    {{0.10f, 0.55f, 0.55f, 1}, {0.80f, 0.82f, 0.84f, 1}, {0.85f, 0.10f, 0.10f, 1}},
    {{0.93f, 0.93f, 0.90f, 1}, {0.15f, 0.20f, 0.30f, 1}, {0.95f, 0.80f, 0.15f, 1}},
    {{0.55f, 0.65f, 0.80f, 1}, {0.20f, 0.25f, 0.45f, 1}, {0.90f, 0.30f, 0.60f, 1}},
};
// Follows the table's length, so a new row needs no other change. Callers take the index modulo
// this count: 11 wraps to the first row. The index must not be negative, as the remainder would be
// negative too.
constexpr int kLiveries = sizeof(kFactory) / sizeof(kFactory[0]);

using RegionPaint = std::function<glm::vec4(glm::vec2 local)>;

// Paints every texel of a layout region; `local` runs 0..1 across the region.
void paint_region(Image& img, glm::vec4 rect, const RegionPaint& paint) {
    // Edges are cut down to whole texels and the far edge is left out, so two regions that share
    // an edge do not paint over each other.
    int x0 = static_cast<int>(rect.x * kSize), y0 = static_cast<int>(rect.y * kSize);
    int x1 = static_cast<int>(rect.z * kSize), y1 = static_cast<int>(rect.w * kSize);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // The half texel samples centres: in a region four texels wide, local.x takes 0.125,
            // 0.375, 0.625 and 0.875, and never reaches 0 or 1.
            glm::vec2 local((static_cast<float>(x - x0) + 0.5f) / static_cast<float>(x1 - x0),
                            (static_cast<float>(y - y0) + 0.5f) / static_cast<float>(y1 - y0));
            img.at(x, y) = paint(local);
        }
    }
}

// Turns a region's local point into whole-image pixels, the coordinates that shapes are drawn in.
// For a rect from x 0.25 to 0.75, local x 0.5 lands at half of kSize.
glm::vec2 pixel(glm::vec4 rect, glm::vec2 local) {
    return kSize *
           glm::vec2(rect.x + (rect.z - rect.x) * local.x, rect.y + (rect.w - rect.y) * local.y);
}

// Height round the fuselage: +1 along the spine, -1 along the belly.
float body_height(glm::vec2 local) {
    // The spine is at local y 0 and 1, where the region's two edges meet, the belly at 0.5, and
    // the middles of the sides at 0.25 and 0.75, where the height is 0.
    return std::cos(glm::two_pi<float>() * local.y);
}

// The plain livery: primary above, secondary belly, accent cowl, cheat line and rudder.
void base_livery(Image& img, const Livery& l) {
    paint_region(img, uv::kFuselage, [&](glm::vec2 p) {
        // The tests go from most to least specific. The stripe covers heights -0.22 to -0.08,
        // which hides the line at -0.15 where primary meets secondary.
        float h = body_height(p);
        if (p.x < 0.1f) return l.accent;
        if (std::fabs(h + 0.15f) < 0.07f) return l.accent;
        return h < -0.15f ? l.secondary : l.primary;
    });
    paint_region(img, uv::kWings,
                 [&](glm::vec2 p) { return (p.x < 0.05f || p.x > 0.95f) ? l.accent : l.primary; });
    paint_region(img, uv::kTailPlane, [&](glm::vec2) { return l.primary; });
    paint_region(img, uv::kFin, [&](glm::vec2 p) { return p.x < 0.3f ? l.accent : l.primary; });
    paint_region(img, uv::kGlass, [](glm::vec2) { return kGlassColour; });
    paint_region(img, uv::kMetal, [](glm::vec2) { return kMetalColour; });
    paint_region(img, uv::kPods, [&](glm::vec2) { return l.primary; });
}

// Wing texels follow the chord at every span, so about five span texels cover as
// much of the wing as one chord texel: decals there are drawn that much taller.
const glm::vec2 kWingStretch{1.0f, 5.0f};

void roundel(Image& img, glm::vec2 centre, float radius, glm::vec4 outer, glm::vec4 inner,
             glm::vec2 stretch = {1.0f, 1.0f}) {
    // Three discs, largest first, leave two rings and a centre: for radius 6 the white ends near 4
    // and the inner colour near 2. Drawn in another order, the large disc would cover the small
    // ones.
    fill(img, stretched(circle(centre, radius), centre, stretch), outer);
    fill(img, stretched(circle(centre, radius * 0.66f), centre, stretch), kWhite);
    fill(img, stretched(circle(centre, radius * 0.33f), centre, stretch), inner);
}

// National-style markings on both wing tips and both fuselage sides.
void markings(Image& img, glm::vec4 outer, glm::vec4 inner) {
    for (float s : {0.2f, 0.8f}) {
        roundel(img, pixel(uv::kWings, {s, 0.45f}), 6.0f, outer, inner, kWingStretch);
    }
    for (float t : {0.25f, 0.75f})
        roundel(img, pixel(uv::kFuselage, {0.64f, t}), 10.0f, outer, inner);
}

// Light weathering so large painted areas are not dead flat.
void weather(Image& img, std::uint32_t seed) {
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            glm::vec2 uv((static_cast<float>(x) + 0.5f) / kSize,
                         (static_cast<float>(y) + 0.5f) / kSize);
            // The noise is in 0..1, so shade runs from 0.94 to 1.04. The upper end can push bright
            // paint past 1, hence the min below; alpha is kept as it was.
            float shade = 0.94f + 0.1f * tile_fbm(uv, 8, 3, seed);
            glm::vec4& c = img.at(x, y);
            c = glm::vec4(glm::min(glm::vec3(c) * shade, glm::vec3(1.0f)), c.a);
        }
    }
}

Image factory(int n) {
    const Livery& l = kFactory[n % kLiveries];
    Image img(kPaintSize, kPaintSize);
    base_livery(img, l);
    markings(img, l.accent, l.secondary);
    return img;
}

Image camouflage(int n) {
    // Greens and browns for the propeller era, greys for the jets.
    const bool jet = n >= 7;
    const glm::vec4 light =
        jet ? glm::vec4(0.62f, 0.64f, 0.66f, 1) : glm::vec4(0.42f, 0.45f, 0.26f, 1);
    const glm::vec4 mid =
        jet ? glm::vec4(0.42f, 0.45f, 0.50f, 1) : glm::vec4(0.45f, 0.33f, 0.20f, 1);
    const glm::vec4 dark =
        jet ? glm::vec4(0.26f, 0.28f, 0.32f, 1) : glm::vec4(0.20f, 0.28f, 0.16f, 1);
    const glm::vec4 belly{0.70f, 0.78f, 0.82f, 1};
    // Tied to the index, so each aircraft has its own blotches and keeps them from run to run.
    auto seed = static_cast<std::uint32_t>(1000 + n);
    Image img(kPaintSize, kPaintSize);
    // Only the glass and metal of this base stay visible; the pattern and the belly colour cover
    // the other regions.
    base_livery(img, {light, belly, dark});
    auto pattern = [&](glm::vec2 at) {
        // Noise of 0.40 gives dark, 0.50 mid and 0.60 light. Sampling by position in the whole
        // image, not in the region, keeps the blotches the same size in texels everywhere.
        float v = tile_fbm(at / kSize, 4, 3, seed);
        return v < 0.42f ? dark : (v < 0.56f ? mid : light);
    };
    for (glm::vec4 rect : {uv::kWings, uv::kTailPlane, uv::kFin, uv::kPods}) {
        paint_region(img, rect, [&](glm::vec2 p) { return pattern(pixel(rect, p)); });
    }
    paint_region(img, uv::kFuselage, [&](glm::vec2 p) {
        return body_height(p) < -0.2f ? belly : pattern(pixel(uv::kFuselage, p));
    });
    markings(img, glm::vec4(0.25f, 0.3f, 0.45f, 1), glm::vec4(0.7f, 0.15f, 0.12f, 1));
    return img;
}

// The racing number: readable from outside on both fuselage sides and the fin.
// The right side is seen with the nose to the viewer's right, so its texels run
// mirrored left to right; the left side runs belly to spine, so it is flipped
// top to bottom.
void racing_number(Image& img, const std::string& number, const Livery& l) {
    auto decal = [&](glm::vec2 centre, float radius, bool flip_x, bool flip_y,
                     glm::vec2 stretch = {1.0f, 1.0f}) {
        // A digit seven cells high stands 1.3 radii tall: on a disc of radius 15 that is 19.5
        // pixels, which leaves a margin inside the 30 pixel width.
        float cell = radius * 1.3f / 7.0f;
        glm::vec2 size = digits_size(number, cell);
        // Shifting by half the size centres the number, and mirroring about that same centre flips
        // it without moving it off the disc.
        Sdf digits =
            mirrored(digits_shape(number, centre - 0.5f * size, cell), centre, flip_x, flip_y);
        fill(img, stretched(circle(centre, radius), centre, stretch), kWhite);
        fill(img, stretched(ring(centre, radius, 1.2f), centre, stretch), l.accent);
        fill(img, stretched(digits, centre, stretch), kBlack);
    };
    decal(pixel(uv::kFuselage, {0.6f, 0.25f}), 15.0f, true, false);
    decal(pixel(uv::kFuselage, {0.6f, 0.75f}), 15.0f, false, true);
    decal(pixel(uv::kFin, {0.55f, 0.45f}), 13.0f, false, false);
    decal(pixel(uv::kWings, {0.75f, 0.5f}), 8.0f, false, false, kWingStretch);
}

Image racing(int n) {
    const Livery& f = kFactory[n % kLiveries];
    // Of the base, the fin, pods, glass and metal remain, since the fuselage, wings and tailplane
    // are repainted below.
    Livery l{kWhite, f.primary, f.accent};
    Image img(kPaintSize, kPaintSize);
    base_livery(img, l);
    // Twin stripes along the spine, and chordwise bands across the wings.
    paint_region(img, uv::kFuselage, [&](glm::vec2 p) {
        float side = std::fabs(p.y - 0.5f);  // 0.5 on the spine, 0 on the belly
        if (p.x < 0.1f) return f.primary;
        // The distance is symmetric, so one test makes both stripes: local y 0.03 to 0.08 on one
        // side of the spine and 0.92 to 0.97 on the other. The accent fills the gap between them.
        if (side > 0.42f && side < 0.47f) return f.primary;
        if (side > 0.47f) return f.accent;
        return body_height(p) < -0.5f ? f.primary : kWhite;
    });
    paint_region(img, uv::kWings, [&](glm::vec2 p) {
        float d = std::fabs(p.x - 0.5f);
        // Measured from the region's middle, so each band appears twice: 0.18 to 0.24 covers local
        // x 0.26 to 0.32 and 0.68 to 0.74.
        if ((d > 0.18f && d < 0.24f) || (d > 0.27f && d < 0.3f)) return f.primary;
        return (p.x < 0.05f || p.x > 0.95f) ? f.accent : kWhite;
    });
    paint_region(img, uv::kTailPlane,
                 [&](glm::vec2 p) { return std::fabs(p.x - 0.5f) > 0.3f ? f.primary : kWhite; });
    racing_number(img, std::to_string(n + 1), l);
    return img;
}

Image checkerboard(const Livery& l) {
    Image img(kPaintSize, kPaintSize);
    // Primary stands in for the accent too. Only the pods, glass and metal of this base remain in
    // view, as the other regions are repainted.
    base_livery(img, {l.primary, l.secondary, l.primary});
    auto checks = [&](glm::vec2 p, float cells_u, float cells_v) {
        // Colour follows the parity of the cell indices: with 8 by 6 cells, the point (0.3, 0.2)
        // falls in cell (2, 1), an odd sum, so it is white.
        int a = static_cast<int>(std::floor(p.x * cells_u)),
            b = static_cast<int>(std::floor(p.y * cells_v));
        return (a + b) % 2 == 0 ? kBlack : kWhite;
    };
    paint_region(img, uv::kFuselage, [&](glm::vec2 p) {
        // Cell counts span the whole region, not just the checked part: 40 across the length puts
        // 8 columns in the front fifth.
        if (p.x < 0.2f || p.x > 0.82f) return checks(p, 40.0f, 16.0f);
        float h = body_height(p);
        if (std::fabs(h + 0.15f) < 0.08f) return kBlack;
        return h < -0.15f ? l.secondary : l.primary;
    });
    paint_region(img, uv::kWings, [&](glm::vec2 p) {
        return (p.x < 0.14f || p.x > 0.86f) ? checks(p, 28.0f, 10.0f) : l.primary;
    });
    paint_region(img, uv::kFin, [&](glm::vec2 p) { return checks(p, 8.0f, 6.0f); });
    paint_region(img, uv::kTailPlane, [&](glm::vec2 p) { return checks(p, 16.0f, 3.0f); });
    return img;
}

Image sharkmouth(const Livery& l) {
    const glm::vec4 body{0.40f, 0.44f, 0.30f, 1};
    const glm::vec4 mouth{0.55f, 0.05f, 0.08f, 1};
    Image img(kPaintSize, kPaintSize);
    base_livery(img, {body, glm::vec4(0.78f, 0.8f, 0.8f, 1), l.primary});
    // Drawn on the right side, then reflected through the belly line onto the left.
    auto side = [&](bool left) {
        // The mirror axis is a fixed image height, a quarter of the way down. It has to agree with
        // where local y 0.5 of the fuselage region falls, or the left side's face would land out
        // of place.
        glm::vec2 belly_line(0.0f, 0.25f * kSize);
        auto place = [&](Sdf s) { return left ? mirrored(s, belly_line, false, true) : s; };
        // The mouth is a triangle that opens towards the nose. Its local y stays between 0.27 and
        // 0.45, below the middle of the side at 0.25 and short of the belly at 0.5.
        glm::vec2 corner = pixel(uv::kFuselage, {0.26f, 0.34f});
        glm::vec2 upper = pixel(uv::kFuselage, {0.02f, 0.27f});
        glm::vec2 lower = pixel(uv::kFuselage, {0.02f, 0.45f});
        fill(img, place(polygon({corner, upper, lower})), mouth);
        for (int i = 0; i < 7; ++i) {
            // Seven teeth per jaw, centred from f = 0.07 to 0.93. Each base reaches a fourteenth
            // of the edge to either side, so neighbouring teeth touch. The tips point into the
            // mouth by a fixed 7 pixels.
            float f = (static_cast<float>(i) + 0.5f) / 7.0f;
            glm::vec2 top = upper + f * (corner - upper), bottom = lower + f * (corner - lower);
            glm::vec2 step_top = (corner - upper) / 14.0f, step_bottom = (corner - lower) / 14.0f;
            fill(img, place(polygon({top - step_top, top + step_top, top + glm::vec2(0.0f, 7.0f)})),
                 kWhite);
            fill(img,
                 place(polygon(
                     {bottom - step_bottom, bottom + step_bottom, bottom - glm::vec2(0.0f, 7.0f)})),
                 kWhite);
        }
        glm::vec2 eye = pixel(uv::kFuselage, {0.24f, 0.2f});
        fill(img, place(circle(eye, 6.0f)), kWhite);
        fill(img, place(circle(eye + glm::vec2(-1.5f, 0.5f), 3.0f)), kBlack);
    };
    side(false);
    side(true);
    // The roundels go on after both faces, so they lie on top wherever the two meet.
    markings(img, l.primary, l.secondary);
    return img;
}

Image sunburst(const Livery& l) {
    Image img(kPaintSize, kPaintSize);
    // The roles are rotated: the pods come out in the accent colour, and the fin in accent with a
    // secondary rudder. The fuselage, wings and tailplane are repainted below.
    base_livery(img, {l.accent, l.primary, l.secondary});
    auto rays = [&](glm::vec2 p, glm::vec2 centre, int count, glm::vec4 a, glm::vec4 b) {
        float angle = std::atan2(p.y - centre.y, p.x - centre.x);
        // Maps the angle from -pi..pi to 0..2 * count, so a count of 12 gives 24 wedges of 15
        // degrees. An angle of exactly pi gives 24, which is even like wedge 0, so the colours
        // agree where the circle closes.
        int k = static_cast<int>(std::floor((angle + glm::pi<float>()) / glm::two_pi<float>() *
                                            static_cast<float>(2 * count)));
        return k % 2 == 0 ? a : b;
    };
    glm::vec2 sun = pixel(uv::kWings, {0.5f, 0.5f});
    paint_region(img, uv::kWings, [&](glm::vec2 p) {
        glm::vec2 at = pixel(uv::kWings, p);
        if (glm::length(at - sun) < 14.0f) return l.primary;
        return rays(at, sun, 12, l.accent, l.primary);
    });
    // Unlike the wings, which measure in pixels to keep the sun round in the image, this works in
    // local coordinates, so the wedges stretch with the region's shape.
    paint_region(img, uv::kTailPlane, [&](glm::vec2 p) {
        return rays(p, {0.5f, 0.5f}, 6, l.accent, l.primary);
    });
    paint_region(img, uv::kFuselage, [&](glm::vec2 p) {
        // Chevron bands sweeping back along the flanks.
        float flank = std::fabs(std::sin(glm::two_pi<float>() * p.y));
        // The sign flips every ninth of the length, which sets the band width. The flank term is 0
        // at spine and belly and 1 at mid-side, where it moves the bands two ninths nearer the
        // nose and so bends them into chevrons.
        float wave = std::sin((p.x * 9.0f + flank * 2.0f) * glm::pi<float>());
        if (p.x < 0.1f) return l.primary;
        return wave > 0.0f ? l.accent : l.primary;
    });
    return img;
}

Image special(int n) {
    const Livery& l = kFactory[n % kLiveries];
    // Neighbouring indices get different designs. Indices 0 and 3 both get checks but with
    // different liveries; with 11 liveries and 3 designs, a pairing first repeats at index 33.
    switch (n % 3) {
        case 0:
            return checkerboard(l);
        case 1:
            return sharkmouth(l);
        default:
            return sunburst(l);
    }
}

}  // namespace

Image paint_scheme(int hangar_index, int scheme) {
    Image img = [&] {
        switch (scheme) {
            case 0:
                return factory(hangar_index);
            case 1:
                return camouflage(hangar_index);
            case 2:
                return racing(hangar_index);
            // Scheme 3 comes here, and so does any other number outside 0 to 2.
            default:
                return special(hangar_index);
        }
    }();
    // With schemes 0 to 3, each pair of index and scheme has its own seed: index 2 with scheme 1
    // gives 9. A fifth scheme would need a larger factor to keep them apart.
    weather(img, static_cast<std::uint32_t>(hangar_index * 4 + scheme));
    return img;
}

}  // namespace assetgen
