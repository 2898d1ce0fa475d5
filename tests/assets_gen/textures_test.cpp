// Paint schemes, track surfaces and interface art: sizes, variety and the
// properties the renderer and the interface rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "asset_folder.h"
#include "image_reader.h"

namespace assets_test {
namespace {

// The aircraft's index names the folder and the scheme's the file, so paint(2, 1) reads
// Textures/2/1.png under the asset folder.
Picture paint(int aircraft, int scheme) {
    return read_png(asset_dir() / "Textures" / std::to_string(aircraft) /
                    (std::to_string(scheme) + ".png"));
}

// Averages the absolute red, green and blue differences over the pixels, leaving alpha out.
// Pictures that differ by 0.3 in red alone everywhere score 0.1. Both must have the same number of
// pixels, and at least one, since a's count bounds the loop and divides the sum.
float mean_difference(const Picture& a, const Picture& b) {
    float sum = 0.0f;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        glm::vec3 d = glm::abs(glm::vec3(a.pixels[i]) - glm::vec3(b.pixels[i]));
        sum += (d.r + d.g + d.b) / 3.0f;
    }
    return sum / static_cast<float>(a.pixels.size());
}

TEST(Textures, EveryImageDecodesAtTheSizeTheManifestGives) {
    for (const auto& [path, entry] : manifest().at("files").items()) {
        // The manifest lists other kinds of file too; only the PNG entries are asked for a width
        // and height.
        if (!path.ends_with(".png")) continue;
        SCOPED_TRACE(path);
        Picture p = read_png(asset_dir() / path);
        EXPECT_EQ(p.width, entry.at("width"));
        EXPECT_EQ(p.height, entry.at("height"));
    }
}

TEST(PaintSchemes, EachAircraftHasFourDistinctSchemesOnTheSharedSize) {
    for (int n = 0; n < static_cast<int>(aircraft_list().size()); ++n) {
        std::vector<Picture> schemes;
        for (int m = 0; m < 4; ++m)
            schemes.push_back(paint(n, m));
        for (int m = 0; m < 4; ++m) {
            EXPECT_EQ(schemes[m].width, 256);
            EXPECT_EQ(schemes[m].height, 256);
            // Starting past m compares each pair once: four schemes give six comparisons.
            for (int k = m + 1; k < 4; ++k) {
                // With channels running from 0 to 1, 0.05 is a mean change of about 13 steps on an
                // 8-bit scale.
                EXPECT_GT(mean_difference(schemes[m], schemes[k]), 0.05f)
                    << "aircraft " << n << " schemes " << m << " and " << k;
            }
        }
    }
}

TEST(PaintSchemes, FactoryColoursDifferBetweenAircraft) {
    std::vector<glm::vec3> body;
    // The upper half of the texture is the fuselage; its spine rows are the main colour.
    for (int n = 0; n < static_cast<int>(aircraft_list().size()); ++n) {
        // The box is left, top, right, bottom: columns 32 to 224 of the top 12 rows, averaged into
        // one colour per aircraft.
        body.push_back(glm::vec3(paint(n, 0).mean(32, 0, 224, 12)));
    }
    for (size_t i = 0; i < body.size(); ++i) {
        for (size_t j = i + 1; j < body.size(); ++j) {
            // This is the straight-line distance between two colours, so a difference in one
            // channel or spread over all three can reach the limit.
            EXPECT_GT(glm::length(body[i] - body[j]), 0.15f) << "aircraft " << i << " and " << j;
        }
    }
}

TEST(PaintSchemes, CanopyGlassIsTheSameInEveryScheme) {
    // The glass square sits at u 0.875..1, v 0.6875..0.8125 of the layout.
    glm::vec3 first = glm::vec3(paint(0, 0).mean(228, 180, 252, 204));
    for (int n = 0; n < static_cast<int>(aircraft_list().size()); ++n) {
        for (int m = 0; m < 4; ++m) {
            glm::vec3 glass = glm::vec3(paint(n, m).mean(228, 180, 252, 204));
            EXPECT_LT(glm::length(glass - first), 0.06f) << n << "/" << m;
        }
    }
}

// These two lists are crossed with five styles, 45 pictures in all, to build file names such as
// wall_color.png. A name added here needs its file in every style.
const char* const kSurfaces[] = {"wall", "ground", "obstacle"};
const char* const kMaps[] = {"color", "normal", "occlusion"};

// Mean step from the last column (or row) round to the first, and the largest
// mean step between neighbouring columns (rows) inside the image: a tile that
// repeats cleanly has no seam rougher than its own texture.
std::pair<float, float> seam_and_roughest(const Picture& p, bool across_x) {
    // n is how many pixels lie along one compared line, size how many such lines there are. For a
    // picture 256 wide and 128 high, going across x compares 256 columns of 128 pixels.
    int n = across_x ? p.height : p.width, size = across_x ? p.width : p.height;
    // Mean colour distance between lines a and b, pixel against pixel. Dividing by n keeps the
    // result independent of the picture's size.
    auto step = [&](int a, int b) {
        float sum = 0.0f;
        for (int i = 0; i < n; ++i) {
            sum += across_x ? glm::length(glm::vec3(p.at(a, i)) - glm::vec3(p.at(b, i)))
                            : glm::length(glm::vec3(p.at(i, a)) - glm::vec3(p.at(i, b)));
        }
        return sum / static_cast<float>(n);
    };
    float roughest = 0.0f;
    // The wrap-round pair stays out of this maximum, otherwise the seam would be compared with
    // itself and could never fail. With 128 columns there are 127 inner steps, and the seam is the
    // step from 127 back to 0.
    for (int k = 0; k + 1 < size; ++k)
        roughest = std::max(roughest, step(k, k + 1));
    return {step(size - 1, 0), roughest};
}

TEST(TrackTextures, EveryStyleHasColourNormalAndOcclusionThatTile) {
    for (int style = 0; style < 5; ++style) {
        for (const char* surface : kSurfaces) {
            for (const char* map : kMaps) {
                std::string path =
                    "textures/track/" + std::to_string(style) + "/" + surface + "_" + map + ".png";
                SCOPED_TRACE(path);
                Picture p = read_png(asset_dir() / path);
                EXPECT_EQ(p.width, p.height);
                EXPECT_TRUE(p.width == 128 || p.width == 256);
                for (bool across_x : {true, false}) {
                    auto [seam, roughest] = seam_and_roughest(p, across_x);
                    // The small allowance lets nearly flat textures pass, where the roughest inner
                    // step is itself close to zero.
                    EXPECT_LE(seam, roughest + 0.01f) << (across_x ? "left/right" : "top/bottom");
                }
            }
        }
    }
}

TEST(TrackTextures, NormalMapsPointOutOfTheSurface) {
    for (int style = 0; style < 5; ++style) {
        for (const char* surface : kSurfaces) {
            Picture p = read_png(asset_dir() / "textures/track" / std::to_string(style) /
                                 (std::string(surface) + "_normal.png"));
            int inward = 0;
            for (const auto& px : p.pixels) {
                // Unpacks a channel from 0..1 to -1..1, so the flat normal's colour (0.5, 0.5, 1)
                // becomes (0, 0, 1).
                glm::vec3 n = glm::vec3(px) * 2.0f - 1.0f;
                // Counts normals that lie flat or point inwards, and also those whose length is
                // outside 0.95 to 1.05. A single such pixel fails the picture.
                if (n.z <= 0.0f || std::fabs(glm::length(n) - 1.0f) > 0.05f) ++inward;
            }
            EXPECT_EQ(inward, 0) << style << " " << surface;
        }
    }
}

// Share of pixels whose colour vector is longer than 0.3. A grey of 0.18 has length 0.31 and
// counts as lit; 0.17 has 0.29 and does not.
float glowing_fraction(const std::string& path) {
    Picture p = read_png(asset_dir() / path);
    int lit = 0;
    for (const auto& px : p.pixels)
        lit += glm::length(glm::vec3(px)) > 0.3f ? 1 : 0;
    return static_cast<float>(lit) / static_cast<float>(p.pixels.size());
}

TEST(TrackTextures, OnlyTheNeonNightGlows) {
    for (int style = 0; style < 5; ++style) {
        float glow =
            glowing_fraction("textures/track/" + std::to_string(style) + "/ground_emission.png");
        if (style == 2) {
            EXPECT_GT(glow, 0.05f);
        } else {
            // Exact comparison works here because zero lit pixels divided by the count is exactly
            // zero.
            EXPECT_EQ(glow, 0.0f) << style;
        }
    }
    EXPECT_GT(glowing_fraction("textures/track/2/wall_emission.png"), 0.02f);
}

TEST(InterfaceArt, TintableArtIsGreyWithSmoothEdges) {
    for (const auto& path : files_of_kind("ui")) {
        // The plain white square is opaque to its corners, so the edge and corner checks below
        // cannot apply; the next test covers it.
        if (path == "ui/white.png") continue;
        SCOPED_TRACE(path);
        const auto& entry = manifest()["files"][path];
        Picture p = read_png(asset_dir() / path);
        EXPECT_GE(std::min(p.width, p.height), 32);
        EXPECT_LE(std::max(p.width, p.height), 256);
        int partial = 0, coloured = 0;
        for (const auto& px : p.pixels) {
            if (px.a > 0.02f && px.a < 0.98f) ++partial;
            // The gap between the strongest and weakest channel is 0 for any grey. Pixels of alpha
            // 0.5 or less are left out of the colour count.
            float spread = std::max({px.r, px.g, px.b}) - std::min({px.r, px.g, px.b});
            if (px.a > 0.5f && spread > 0.02f) ++coloured;
        }
        EXPECT_GT(partial, 20) << "edges are anti-aliased";
        EXPECT_EQ(p.at(0, 0).a, 0.0f) << "corners are transparent";
        // Tinting multiplies, so tinted art carries no hue of its own; the gauge
        // keeps its red zone.
        if (entry.at("tint") && path != "ui/gauge.png") {
            EXPECT_EQ(coloured, 0);
        }
        auto slice = entry.at("slice").get<std::vector<int>>();
        // Must stop the test here, as the next lines index all four borders. Entries 0 and 2 are
        // taken from the width, 1 and 3 from the height, and the strict comparisons leave at least
        // one pixel between them to stretch.
        ASSERT_EQ(slice.size(), 4u);
        EXPECT_LT(slice[0] + slice[2], p.width);
        EXPECT_LT(slice[1] + slice[3], p.height);
    }
}

TEST(InterfaceArt, ButtonsAndPanelsStretchAndRingsAreHollow) {
    for (const char* name : {"ui/button.png", "ui/panel.png"}) {
        auto slice = manifest()["files"][name].at("slice").get<std::vector<int>>();
        Picture p = read_png(asset_dir() / name);
        EXPECT_GT(slice[0], 0) << name;
        // The middle band stretches, so it must be uniform from left to right.
        int y = p.height / 2;
        // Compares each column between the side borders with the first of them, in alpha only. A
        // picture 64 wide with borders of 16 would check columns 16 to 47.
        for (int x = slice[0]; x < p.width - slice[2]; ++x) {
            EXPECT_NEAR(p.at(x, y).a, p.at(slice[0], y).a, 1e-3f) << name << " x " << x;
        }
    }
    Picture ring = read_png(asset_dir() / "ui/ring.png");
    EXPECT_EQ(ring.at(ring.width / 2, ring.height / 2).a, 0.0f);
    Picture white = read_png(asset_dir() / "ui/white.png");
    EXPECT_EQ(white.width, 4);
    EXPECT_EQ(white.mean(0, 0, 4, 4), glm::vec4(1.0f));
}

// The desktop's sizes and the 192 and 512 a web app installs with.
TEST(AppIcon, EverySizeIsSquareWithClearCornersAndAWhiteAircraft) {
    // Gathered and sorted so the order of the listing does not matter; a missing, extra or
    // repeated size fails the final comparison.
    std::vector<int> sizes;
    for (const auto& path : files_of_kind("icon")) {
        SCOPED_TRACE(path);
        const int size = manifest()["files"][path].at("size");
        sizes.push_back(size);
        EXPECT_EQ(path, "icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) +
                            "/apps/aerodash.png");
        Picture p = read_png(asset_dir() / path);
        EXPECT_EQ(p.width, size);
        EXPECT_EQ(p.height, size);
        EXPECT_EQ(p.at(0, 0).a, 0.0f) << "rounded corners";
        // The probes are fractions of the size, so they hit the same part of the drawing in every
        // icon: this one is (4, 13) at size 16 and (128, 416) at size 512.
        EXPECT_EQ(p.at(size / 4, size * 13 / 16).a, 1.0f) << "the sky is opaque";
        EXPECT_GT(p.at(size * 5 / 16, size / 2).b, 0.95f) << "a white wing";
        EXPECT_LT(p.at(size / 8, size / 8).r, 0.5f) << "blue sky at the top";
    }
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(sizes, (std::vector<int>{16, 24, 32, 48, 64, 128, 192, 256, 512}));
}

}  // namespace
}  // namespace assets_test
