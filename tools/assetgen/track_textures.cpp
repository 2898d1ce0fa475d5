/*
 * Paints the track's texture maps from procedural functions of a position on the tile. A style
 * function picks a Look for the surface; write_surface samples its heights over the whole tile
 * first, then derives colour, normal and occlusion from them, adds the glow and writes the images
 * with their manifest entries. Tiling rests on whole numbers of cells or waves per tile and on
 * neighbour lookups that wrap round. Surfaces share no state, so their order does not matter.
 */
#include "track_textures.h"

#include <cmath>
#include <functional>
#include <glm/gtc/constants.hpp>
#include <optional>
#include <string>

#include "noise.h"

namespace assetgen {

namespace {

using Field = std::function<float(glm::vec2)>;
using Colour = std::function<glm::vec3(glm::vec2, float height)>;
using Glow = std::function<glm::vec3(glm::vec2)>;

// One tileable surface: a height field, the colour it takes, an optional glow.
struct Look {
    // The style functions fill this struct by position, so the order of the fields matters; a Look
    // that stops before `size` gets 256 pixels. Heights are meant to lie in about 0 to 1, which
    // the colour blends and the occlusion formula count on.
    Field height;
    Colour colour;
    // When empty, the glow is black, and only the ground still gets an emission map.
    std::optional<Glow> glow;
    float bump = 4.0f;  // normal map steepness
    int size = 256;
};

constexpr float kTau = glm::two_pi<float>();

glm::vec3 rgb(float r, float g, float b) {
    return {r, g, b};
}

float ridged(glm::vec2 uv, int cells, std::uint32_t seed) {
    // Peaks at 1 where the noise crosses 0.5, so a high threshold picks out thin lines: above 0.96
    // means noise between 0.48 and 0.52.
    return 1.0f - std::fabs(2.0f * tile_fbm(uv, cells, 3, seed) - 1.0f);
}

// Horizontal rock layers that wobble, with an integer count so the tile repeats.
float strata(glm::vec2 uv, int layers, std::uint32_t seed) {
    // The wobble comes from tiling noise, so it is equal at opposite edges and the whole layers
    // still meet.
    float wobble = 0.25f * tile_fbm(uv, 4, 3, seed);
    return 0.5f + 0.5f * std::sin(kTau * (uv.y + wobble) * static_cast<float>(layers));
}

// Staggered blocks: distance to the nearest joint, 0 on a joint. The tile's
// edges run through the middle of blocks, so joints never meet at a seam.
float block_joint(glm::vec2 uv, int rows, int columns) {
    float y = uv.y * static_cast<float>(rows) + 0.5f;
    int row = static_cast<int>(std::floor(y));
    float x = uv.x * static_cast<float>(columns) + (row % 2 == 0 ? 0.5f : 0.0f);
    float fx = x - std::floor(x), fy = y - std::floor(y);
    // Dividing by the counts turns block fractions into tile units, so joints are equally wide
    // both ways. With 4 rows, a tenth of a block from a joint is 0.025.
    return std::min(std::min(fx, 1.0f - fx) / static_cast<float>(columns),
                    std::min(fy, 1.0f - fy) / static_cast<float>(rows));
}

float grid_line(glm::vec2 uv, int cells, float width) {
    glm::vec2 g = uv * static_cast<float>(cells);
    // Distance to the nearest whole grid line, in tile units: with 8 cells, u = 0.13 gives 1.04,
    // which is 0.04 of a cell or 0.005 of the tile. Lines also lie on the tile's edges, where two
    // tiles each draw half.
    glm::vec2 d = glm::abs(g - glm::floor(g + 0.5f)) / static_cast<float>(cells);
    float e = std::min(d.x, d.y);
    // 1 on the line, down to 1/e at `width` from it.
    return std::exp(-(e * e) / (width * width));
}

float edge_glow(glm::vec2 uv, float width) {
    // Distance to the nearest tile border, where the glow is brightest, so adjoining tiles meet at
    // full strength.
    float e = std::min(std::min(uv.x, 1.0f - uv.x), std::min(uv.y, 1.0f - uv.y));
    return std::exp(-(e * e) / (width * width));
}

glm::vec3 blend(glm::vec3 a, glm::vec3 b, float t) {
    // glm::mix extrapolates beyond 0..1, and callers rely on the clamp: h * 1.4 - 0.2 is -0.06 at
    // h = 0.1 and must give the first colour.
    return glm::mix(a, b, glm::clamp(t, 0.0f, 1.0f));
}

// As in the other style functions, a surface name other than "ground" or "wall" gets the obstacle
// look.
Look meadow(const std::string& surface) {
    if (surface == "ground") {
        return {[](glm::vec2 uv) { return tile_fbm(uv, 8, 5, 11); },
                [](glm::vec2 uv, float h) {
                    glm::vec3 grass =
                        blend(rgb(0.28f, 0.52f, 0.18f), rgb(0.47f, 0.72f, 0.27f), h * 1.4f - 0.2f);
                    // 64 cells over 256 pixels make flowers about 4 pixels across.
                    float flowers = tile_noise(uv, 64, 12);
                    return flowers > 0.93f ? rgb(0.97f, 0.95f, 0.7f) : grass;
                },
                std::nullopt, 3.0f};
    }
    if (surface == "wall") {
        return {
            [](glm::vec2 uv) { return 0.55f * strata(uv, 5, 21) + 0.45f * tile_fbm(uv, 6, 4, 22); },
            [](glm::vec2 uv, float h) {
                glm::vec3 chalk =
                    blend(rgb(0.72f, 0.72f, 0.70f), rgb(0.96f, 0.95f, 0.91f), h * 1.5f - 0.2f);
                return ridged(uv, 4, 23) > 0.96f ? chalk * 0.7f : chalk;
            },
            std::nullopt, 5.0f};
    }
    return {[](glm::vec2 uv) {
                // The factor is 0 on a joint and 1 from 0.03 away, so joints are cut to the bottom
                // whatever the noise on the blocks.
                return glm::smoothstep(0.0f, 0.03f, block_joint(uv, 4, 2)) *
                       (0.8f + 0.2f * tile_fbm(uv, 8, 3, 31));
            },
            [](glm::vec2 uv, float h) {
                glm::vec3 stone = blend(rgb(0.45f, 0.46f, 0.44f), rgb(0.66f, 0.66f, 0.62f), h);
                // Moss starts where the noise drops below 0.45 and covers fully at 0.2.
                return blend(stone, rgb(0.3f, 0.45f, 0.2f),
                             (0.45f - tile_fbm(uv, 6, 3, 32)) * 4.0f);
            },
            std::nullopt, 6.0f, 128};
}

Look canyon(const std::string& surface) {
    if (surface == "ground") {
        return {[](glm::vec2 uv) {
                    // The ripples make six whole waves along v and one along u, which slants them
                    // and still lets the tile repeat.
                    return 0.6f * tile_fbm(uv, 8, 4, 41) +
                           0.4f * (0.5f + 0.5f * std::sin(kTau * (uv.y * 6.0f + uv.x)));
                },
                [](glm::vec2, float h) {
                    return blend(rgb(0.72f, 0.52f, 0.30f), rgb(0.88f, 0.70f, 0.45f), h);
                },
                std::nullopt, 3.0f};
    }
    if (surface == "wall") {
        return {
            [](glm::vec2 uv) { return 0.6f * strata(uv, 8, 51) + 0.4f * tile_fbm(uv, 8, 4, 52); },
            [](glm::vec2 uv, float h) {
                const glm::vec3 bands[] = {rgb(0.80f, 0.55f, 0.30f), rgb(0.64f, 0.30f, 0.15f),
                                           rgb(0.88f, 0.68f, 0.42f), rgb(0.52f, 0.25f, 0.12f)};
                // Same noise, seed and scale as the wobble inside strata(uv, 8, 51), so each
                // colour band follows one rock layer of the height field. Change both together.
                float wobble = 0.25f * tile_fbm(uv, 4, 3, 51);
                // Eight bands run through the four colours twice, so the first and last match
                // across the seam. Adding 8 keeps the index from going negative without changing
                // it modulo 4.
                int band = static_cast<int>(std::floor((uv.y + wobble) * 8.0f + 8.0f)) % 4;
                return bands[band] * (0.8f + 0.3f * h);
            },
            std::nullopt, 5.0f};
    }
    return {
        [](glm::vec2 uv) { return tile_fbm(uv, 4, 5, 61); },
        [](glm::vec2, float h) { return blend(rgb(0.45f, 0.2f, 0.1f), rgb(0.7f, 0.38f, 0.2f), h); },
        std::nullopt, 6.0f, 128};
}

Look neon(const std::string& surface) {
    if (surface == "ground") {
        // The lines are grooves: height 0 on a line, 0.5 between them.
        return {[](glm::vec2 uv) { return 0.5f - 0.5f * grid_line(uv, 8, 0.006f); },
                [](glm::vec2 uv, float) {
                    return rgb(0.05f, 0.05f, 0.09f) * (0.8f + 0.4f * tile_fbm(uv, 16, 2, 71));
                },
                [](glm::vec2 uv) {
                    // The cosine is 1 at both ends of v and 0 in the middle, so the hue returns to
                    // its start at the seam.
                    float shift = 0.5f + 0.5f * std::cos(kTau * uv.y);
                    glm::vec3 colour = blend(rgb(0.1f, 0.95f, 1.0f), rgb(1.0f, 0.2f, 0.9f), shift);
                    // Slightly wider than the groove's 0.006, so the light spills over its sides.
                    return colour * grid_line(uv, 8, 0.008f);
                },
                2.0f};
    }
    if (surface == "wall") {
        return {[](glm::vec2 uv) {
                    return 0.4f + 0.6f * glm::smoothstep(0.0f, 0.02f, block_joint(uv, 2, 1));
                },
                [](glm::vec2 uv, float h) {
                    return blend(rgb(0.10f, 0.04f, 0.16f), rgb(0.22f, 0.08f, 0.30f),
                                 h * tile_fbm(uv, 4, 2, 81));
                },
                [](glm::vec2 uv) {
                    float shift = 0.5f + 0.5f * std::cos(kTau * uv.x);
                    return blend(rgb(0.1f, 0.9f, 1.0f), rgb(1.0f, 0.15f, 0.85f), shift) *
                           edge_glow(uv, 0.03f);
                },
                4.0f};
    }
    return {[](glm::vec2 uv) {
                return 0.3f + 0.7f * glm::smoothstep(0.0f, 0.04f, block_joint(uv, 1, 1));
            },
            [](glm::vec2 uv, float h) {
                // The edge light is painted into the colour, since this look has no glow and so
                // gets no emission map.
                return blend(rgb(0.1f, 0.1f, 0.14f), rgb(0.2f, 0.22f, 0.28f), h) +
                       rgb(0.1f, 0.8f, 0.9f) * edge_glow(uv, 0.04f);
            },
            std::nullopt, 4.0f, 128};
}

Look sea(const std::string& surface) {
    if (surface == "ground") {
        // Crossing swells with whole periods per tile, so the water scrolls seamlessly.
        return {[](glm::vec2 uv) {
                    float swell = std::sin(kTau * (3.0f * uv.y + uv.x)) +
                                  0.6f * std::sin(kTau * (5.0f * uv.y - 2.0f * uv.x));
                    // The swell reaches 1.6 either way, which adds at most 0.24; with noise from 0
                    // to 1 the height stays between 0.26 and 0.99.
                    return 0.5f + 0.25f * swell * 0.6f + 0.25f * tile_fbm(uv, 8, 4, 91);
                },
                [](glm::vec2, float h) {
                    glm::vec3 water =
                        blend(rgb(0.03f, 0.16f, 0.40f), rgb(0.18f, 0.45f, 0.75f), h * 1.3f - 0.2f);
                    // Foam begins at zero strength at 0.84, so it has no hard edge, and is full at
                    // 0.965.
                    return h > 0.84f ? blend(water, rgb(0.85f, 0.93f, 1.0f), (h - 0.84f) * 8.0f)
                                     : water;
                },
                std::nullopt, 3.0f};
    }
    if (surface == "wall") {
        return {
            [](glm::vec2 uv) { return 0.5f * strata(uv, 4, 101) + 0.5f * tile_fbm(uv, 8, 4, 102); },
            [](glm::vec2 uv, float h) {
                glm::vec3 rock = blend(rgb(0.36f, 0.38f, 0.41f), rgb(0.62f, 0.63f, 0.64f), h);
                // Weed in the wet hollows.
                return blend(rock, rgb(0.2f, 0.28f, 0.22f),
                             (0.4f - tile_fbm(uv, 6, 3, 103)) * 6.0f);
            },
            std::nullopt, 5.0f};
    }
    return {[](glm::vec2 uv) { return tile_fbm(uv, 4, 5, 111); },
            [](glm::vec2 uv, float h) {
                glm::vec3 rock = blend(rgb(0.28f, 0.3f, 0.33f), rgb(0.5f, 0.52f, 0.54f), h);
                // Pale veins, where the noise lies within 0.015 of 0.5.
                return ridged(uv, 3, 112) > 0.97f ? rgb(0.9f, 0.9f, 0.88f) : rock;
            },
            std::nullopt, 6.0f, 128};
}

Look glacier(const std::string& surface) {
    if (surface == "ground") {
        return {[](glm::vec2 uv) { return tile_fbm(uv, 4, 5, 121); },
                [](glm::vec2 uv, float h) {
                    glm::vec3 snow =
                        blend(rgb(0.80f, 0.87f, 0.95f), rgb(0.97f, 0.98f, 1.0f), h * 1.4f - 0.2f);
                    return tile_noise(uv, 128, 122) > 0.97f ? rgb(1.0f, 1.0f, 1.0f) : snow;
                },
                std::nullopt, 2.0f};
    }
    if (surface == "wall") {
        return {
            [](glm::vec2 uv) { return 0.7f * tile_fbm(uv, 4, 5, 131) + 0.3f * strata(uv, 3, 132); },
            [](glm::vec2 uv, float h) {
                glm::vec3 ice = blend(rgb(0.45f, 0.68f, 0.85f), rgb(0.80f, 0.92f, 0.98f), h);
                // Snow starts at height 0.75 and is full at 0.875.
                ice =
                    blend(ice, rgb(0.96f, 0.98f, 1.0f), (h - 0.75f) * 8.0f);  // snow on the ledges
                return ridged(uv, 3, 133) > 0.95f ? ice * 0.75f : ice;
            },
            std::nullopt, 4.0f};
    }
    // The raised base leaves only 0.4 of the range for relief, so the ice stays fairly smooth.
    return {[](glm::vec2 uv) { return 0.6f + 0.4f * tile_fbm(uv, 4, 4, 141); },
            [](glm::vec2 uv, float h) {
                glm::vec3 ice = blend(rgb(0.6f, 0.82f, 0.92f), rgb(0.88f, 0.96f, 1.0f), h);
                return ridged(uv, 2, 142) > 0.975f ? rgb(1.0f, 1.0f, 1.0f) : ice;
            },
            std::nullopt, 4.0f, 128};
}

Look look_of(int style, const std::string& surface) {
    switch (style) {
        case 0:
            return meadow(surface);
        case 1:
            return canyon(surface);
        case 2:
            return neon(surface);
        case 3:
            return sea(surface);
        // Takes 4 and any other number, so a style added to kMapStyles without a case here comes
        // out as glacier.
        default:
            return glacier(surface);
    }
}

void write_surface(Output& out, int style, const std::string& surface) {
    Look look = look_of(style, surface);
    const int n = look.size;
    // Samples at pixel centres, so the step across the tile's edge is one pixel like the others.
    // Adding n before the remainder keeps small negative indices valid.
    auto at = [n](int x, int y) {
        return glm::vec2((static_cast<float>((x + n) % n) + 0.5f) / static_cast<float>(n),
                         (static_cast<float>((y + n) % n) + 0.5f) / static_cast<float>(n));
    };
    // The heights are stored in full first, because each pixel below also reads neighbours in rows
    // before and after its own.
    std::vector<float> h(static_cast<size_t>(n) * n);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x)
            h[static_cast<size_t>(y) * n + x] = look.height(at(x, y));
    }
    // Neighbours wrap round the tile so the normals tile with the colours.
    auto height = [&](int x, int y) {
        // With n = 256, x = -2 reads column 254.
        return h[static_cast<size_t>((y + n) % n) * n + (x + n) % n];
    };
    Image colour(n, n), normal(n, n), occlusion(n, n), glow(n, n);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            float v = height(x, y);
            colour.at(x, y) = glm::vec4(look.colour(at(x, y), v), 1.0f);
            float dx = (height(x + 1, y) - height(x - 1, y)) * look.bump;
            float dy = (height(x, y + 1) - height(x, y - 1)) * look.bump;
            // Slopes tilt the normal downhill. dy keeps its sign because image rows count
            // downwards while green points up; a flat spot encodes as (0.5, 0.5, 1).
            glm::vec3 nrm = glm::normalize(glm::vec3(-dx, dy, 1.0f));
            normal.at(x, y) = glm::vec4(0.5f * nrm + 0.5f, 1.0f);
            float around =
                0.25f * (height(x - 2, y) + height(x + 2, y) + height(x, y - 2) + height(x, y + 2));
            // Compares the pixel with the mean of four pixels two steps away, darkening hollows
            // and lightening crests: height 0.5 amid 0.6 gives 0.7 + 0.15 - 0.2 = 0.65. The lower
            // limit keeps deep joints from going black.
            float ao = glm::clamp(0.7f + 0.3f * v + 2.0f * (v - around), 0.35f, 1.0f);
            occlusion.at(x, y) = glm::vec4(glm::vec3(ao), 1.0f);
            glow.at(x, y) = glm::vec4(look.glow ? (*look.glow)(at(x, y)) : glm::vec3(0.0f), 1.0f);
        }
    }
    std::string base = "textures/track/" + std::to_string(style) + "/" + surface + "_";
    auto entry = [&](const char* map) {
        return nlohmann::json{
            {"kind", "track_texture"}, {"style", style}, {"surface", surface}, {"map", map}};
    };
    out.write_png(base + "color.png", colour, entry("color"));
    out.write_png(base + "normal.png", normal, entry("normal"));
    out.write_png(base + "occlusion.png", occlusion, entry("occlusion"));
    // The ground's map is written even when black, so that file exists for each style.
    if (look.glow || surface == "ground")
        out.write_png(base + "emission.png", glow, entry("emission"));
}

}  // namespace

void write_track_textures(Output& out) {
    for (int style = 0; style < kMapStyles; ++style) {
        for (const char* surface : {"wall", "ground", "obstacle"})
            write_surface(out, style, surface);
    }
}

}  // namespace assetgen
