// Every text of a run reads over whatever the scene puts behind it: measured from the
// screenshot, its letters against the pixels just outside them, in every map style and time
// of day.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include <glm/common.hpp>

#include "tests/looks/RunShots.h"

namespace {

using desktop_testing::Picture;
using looks::Contrast;
using looks::ShotOf;

constexpr float kLeast = 4.5f;
// Letters' own pixels: within this of the text's colour on every channel.
constexpr float kInk = 0.1f;
// The widest stroke of the type, in pixels.
constexpr int kStroke = 4;
// How far outside a letter (left, right, above, below) its surroundings are read.
constexpr int kReach = 2;

struct Measured {
    int ink = 0;           // pixels of the text's own colour
    float contrast = 0.f;  // the median of what surrounds them
};

// The contrast of a text's letters against the pixels kReach away from them that are neither
// letter nor the letter's anti-aliased edge: the median, as the insides of small letters (the
// hole of an "0") may show the scene through.
Measured Measure(const Picture& p, glm::ivec2 min, glm::ivec2 max, glm::vec3 colour) {
    min = glm::max(min, glm::ivec2(0));
    max = glm::min(max, p.size);
    const glm::ivec2 size = max - min;
    if (size.x <= 0 || size.y <= 0) return {};
    std::vector<char> ink(static_cast<size_t>(size.x * size.y));
    auto index = [&](glm::ivec2 q) { return static_cast<size_t>(q.y * size.x + q.x); };
    auto inside = [&](glm::ivec2 q) {
        return q.x >= 0 && q.y >= 0 && q.x < size.x && q.y < size.y;
    };
    auto near = [&](glm::ivec2 q, glm::vec3 c, float within) {
        glm::vec3 d = glm::abs(p.At(min + q) - c);
        return std::max({d.r, d.g, d.b}) <= within;
    };
    // A letter's pixel has the text's colour and something unlike it within a stroke's
    // width, so a field of the same colour behind the text (snow under white type) is not
    // taken for letters.
    auto edged = [&](glm::ivec2 q) {
        for (int dy = -kStroke; dy <= kStroke; ++dy) {
            for (int dx = -kStroke; dx <= kStroke; ++dx) {
                glm::ivec2 n = q + glm::ivec2(dx, dy);
                if (inside(n) && !near(n, colour, 0.5f)) return true;
            }
        }
        return false;
    };
    Measured m;
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            if (near({x, y}, colour, kInk) && edged({x, y})) {
                ink[index({x, y})] = 1;
                ++m.ink;
            }
        }
    }
    auto nearInk = [&](glm::ivec2 q) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                glm::ivec2 n = q + glm::ivec2(dx, dy);
                if (inside(n) && ink[index(n)]) return true;
            }
        }
        return false;
    };
    std::vector<float> around;
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            if (!ink[index({x, y})]) continue;
            for (glm::ivec2 step : {glm::ivec2(kReach, 0), glm::ivec2(-kReach, 0),
                                    glm::ivec2(0, kReach), glm::ivec2(0, -kReach)}) {
                glm::ivec2 q = glm::ivec2(x, y) + step;
                if (inside(q) && !nearInk(q)) around.push_back(Contrast(colour, p.At(min + q)));
            }
        }
    }
    if (around.empty()) return m;
    std::sort(around.begin(), around.end());
    m.contrast = around[around.size() / 2];
    return m;
}

TEST(ContrastTest, EveryTextOfARunStandsOutFromWhatIsBehindIt) {
    float lowest = 1e9f;
    std::string lowestWhere;
    for (int style = 0; style < 5; ++style) {
        for (int daytime = 0; daytime < 3; ++daytime) {
            const looks::RunShot& shot = ShotOf(style, daytime);
            int texts = 0;
            for (const nlohmann::json& e : shot.dump["elements"]) {
                if (e["kind"] != "text" || e["text"].get<std::string>().empty()) continue;
                const auto c = e["colour"].get<std::vector<float>>();
                if (c[3] < 0.99f) continue;  // fading, or hidden
                const nlohmann::json& r = e["rect"];
                glm::ivec2 min(r["x"].get<float>(), r["y"].get<float>());
                glm::ivec2 max(r["x"].get<float>() + r["width"].get<float>(),
                               r["y"].get<float>() + r["height"].get<float>());
                const std::string where =
                    e["path"].get<std::string>() + " \"" + e["text"].get<std::string>() +
                    "\" in style " + std::to_string(style) + " daytime " + std::to_string(daytime);
                Measured m = Measure(shot.picture, min, max, {c[0], c[1], c[2]});
                EXPECT_GT(m.ink, 20) << where << ": its letters are not in the picture";
                EXPECT_GE(m.contrast, kLeast) << where;
                if (m.contrast < lowest) {
                    lowest = m.contrast;
                    lowestWhere = where;
                }
                ++texts;
            }
            EXPECT_GE(texts, 4) << "style " << style << " daytime " << daytime;
        }
    }
    std::cout << "lowest contrast " << lowest << ":1, " << lowestWhere << "\n";
}

}  // namespace
