/*
 * Draws the interface's images in code, then writes each as a PNG with a manifest entry. The
 * drawing functions start from a transparent image and lay signed-distance shapes over it with
 * fill, so the order of calls is the stacking order: glows and rims first, details last. Shapes
 * are negative inside, in pixel coordinates with y growing downwards. write_ui_art gathers the
 * images in a list before writing any, and takes the gauge and needle pivots from the same
 * constants the drawings use, which keeps picture and manifest in step.
 */
#include "ui_art.h"

#include <array>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "draw.h"

namespace assetgen {

namespace {

const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kGold{1.0f, 0.8f, 0.2f, 1.0f};
const glm::vec4 kDarkGold{0.78f, 0.52f, 0.08f, 1.0f};
// White at zero alpha rather than black, so texture filtering across a shape's edge does not pull
// in a dark fringe.
const glm::vec4 kClear{1.0f, 1.0f, 1.0f, 0.0f};

glm::vec4 white(float alpha) {
    return {1.0f, 1.0f, 1.0f, alpha};
}

// Filled by position in write_ui_art, so the order of the fields matters and an entry that sets a
// later one must spell out those before it.
struct Art {
    const char* name;
    Image image;
    std::array<int, 4> slice{0, 0, 0, 0};  // left, top, right, bottom
    bool tint = true;
    // Negative means no pivot, and the manifest entry then leaves the key out.
    std::array<int, 2> pivot{-1, -1};
};

// Degrees run anticlockwise from the right as seen on screen: the sine is negated because y grows
// downwards, so 90 is straight up.
glm::vec2 polar(glm::vec2 centre, float radius, float degrees) {
    float a = glm::radians(degrees);
    return centre + radius * glm::vec2(std::cos(a), -std::sin(a));
}

// One united shape rather than two fills, so a translucent colour covers the overlap at the apex
// only once.
Sdf chevron(glm::vec2 a, glm::vec2 apex, glm::vec2 b, float half_width) {
    return unite(segment(a, apex, half_width), segment(apex, b, half_width));
}

Image button() {
    Image img(128, 128, kClear);
    // White with a faint shade towards the bottom; the engine tints it.
    fill(img, rounded_rect({2, 2}, {126, 126}, 36), [](glm::vec2 p) {
        // Full white down to the middle row, then a linear fall: 0.94 at y = 95 and 0.88 at the
        // bottom edge, y = 126.
        float v = 1.0f - 0.12f * glm::clamp((p.y - 64.0f) / 62.0f, 0.0f, 1.0f);
        return glm::vec4(v, v, v, 1.0f);
    });
    return img;
}

Image panel() {
    Image img(128, 128, kClear);
    Sdf inner = rounded_rect({4, 4}, {124, 124}, 27);
    // A solid rim round a translucent body keeps a tinted panel's edge crisp.
    fill(img, rounded_rect({1, 1}, {127, 127}, 30), [&](glm::vec2 p) {
        // Half a pixel or more inside the inner outline alpha is 0.82, half a pixel or more
        // outside it 1, with a ramp between that smooths the rim's inner edge.
        return white(0.82f + 0.18f * glm::clamp(inner(p) + 0.5f, 0.0f, 1.0f));
    });
    return img;
}

Image icon_boost() {
    Image img(128, 128, kClear);
    fill(img, chevron({28, 66}, {64, 30}, {100, 66}, 10), kWhite);
    fill(img, chevron({28, 100}, {64, 64}, {100, 100}, 10), white(0.75f));
    return img;
}

Image icon_machinegun() {
    Image img(128, 128, kClear);
    for (float x : {30.0f, 64.0f, 98.0f}) {
        Sdf round = unite(circle({x, 46}, 11), rounded_rect({x - 11, 46}, {x + 11, 100}, 2));
        fill(img, round, kWhite);
        fill(img, rounded_rect({x - 13, 102}, {x + 13, 112}, 2), kWhite);
    }
    return img;
}

Image icon_missile() {
    Image img(128, 128, kClear);
    // Built along its own axis, pointing up and to the right.
    const glm::vec2 axis = glm::normalize(glm::vec2(1.0f, -1.0f)), across(-axis.y, axis.x);
    // The shoulder lies 62 pixels along the axis from the tail and the tip 22 further, near (95,
    // 33). The nose is 10 to each side at its base, matching the body's half width.
    const glm::vec2 tail(36, 92), shoulder = tail + 62.0f * axis, tip = shoulder + 22.0f * axis;
    fill(img, circle(tail - 10.0f * axis, 11), white(0.5f));
    fill(img, segment(tail, shoulder, 10), kWhite);
    fill(img, polygon({shoulder + 10.0f * across, tip, shoulder - 10.0f * across}), kWhite);
    for (float side : {-1.0f, 1.0f}) {
        // The fin's root is 8 pixels off the axis, inside the body's half width of 10, so no gap
        // shows between them. The sign of side mirrors the fin.
        glm::vec2 root = tail + 6.0f * axis + side * 8.0f * across;
        fill(img,
             polygon({root + 16.0f * axis, root + side * 16.0f * across - 4.0f * axis,
                      root - 6.0f * axis}),
             kWhite);
    }
    return img;
}

Image icon_laser() {
    Image img(128, 128, kClear);
    fill(img, segment({24, 104}, {102, 26}, 14), white(0.35f));
    fill(img, segment({24, 104}, {102, 26}, 5), kWhite);
    fill(img, circle({24, 104}, 14), kWhite);
    fill(img, polygon(star_points({102, 26}, 20, 6, 8)), kWhite);
    return img;
}

Image lock() {
    Image img(128, 128, kClear);
    // The ring is cut at y = 54 to leave an arch. The legs stand at x = 38 and 90, the ring's
    // radius of 26 either side of its centre, and run to y = 66, past the body's top at 60, so the
    // parts join.
    Sdf shackle = unite(intersect(ring({64, 50}, 26, 8), rounded_rect({0, 0}, {128, 54}, 0)),
                        unite(segment({38, 50}, {38, 66}, 8), segment({90, 50}, {90, 66}, 8)));
    Sdf keyhole = unite(circle({64, 82}, 9), rounded_rect({59, 82}, {69, 102}, 2));
    // The keyhole is taken from the body alone and stays transparent, so whatever lies behind the
    // icon shows through.
    fill(img, unite(shackle, subtract(rounded_rect({24, 60}, {104, 118}, 12), keyhole)), kWhite);
    return img;
}

Image badge() {
    Image img(64, 64, kClear);
    fill(img, circle({32, 32}, 30), kWhite);
    return img;
}

Image highlight_ring() {
    Image img(256, 256, kClear);
    fill(img, ring({128, 128}, 110, 16), white(0.3f));
    fill(img, ring({128, 128}, 110, 6), kWhite);
    return img;
}

Image radio() {
    Image img(128, 128, kClear);
    Sdf holes = unite(unite(ring({46, 78}, 16, 3), circle({46, 78}, 5)), circle({92, 66}, 8));
    Sdf bars = unite(rounded_rect({80, 84}, {104, 88}, 2), rounded_rect({80, 94}, {104, 98}, 2));
    fill(img, subtract(rounded_rect({14, 44}, {114, 112}, 14), unite(holes, bars)), kWhite);
    fill(img, segment({32, 44}, {96, 12}, 3), kWhite);
    fill(img, circle({96, 12}, 6), kWhite);
    return img;
}

constexpr glm::vec2 kGaugePivot{128.0f, 128.0f};

// A half dial over the pivot, 0 on the left to full on the right in ten steps, on
// a dark round backing whose lower half holds the speed's digits.
Image gauge() {
    Image img(256, 256, kClear);
    // Reaches 2 pixels below the pivot so that the arc's ends are not shaved off level with it.
    Sdf upper = rounded_rect({0, 0}, {256, kGaugePivot.y + 2.0f}, 0);
    fill(img, circle(kGaugePivot, 126), glm::vec4(0.0f, 0.0f, 0.0f, 0.45f));
    fill(img, intersect(ring(kGaugePivot, 114, 3), upper), kWhite);
    // 51 marks, every fifth one long, so 11 long marks bound the ten steps. Mark 0 is at 180
    // degrees, 25 points straight up and 50 is at 0.
    for (int i = 0; i <= 50; ++i) {
        float deg = 180.0f - 180.0f * static_cast<float>(i) / 50.0f;
        bool major = i % 5 == 0;
        glm::vec2 a = polar(kGaugePivot, major ? 88.0f : 100.0f, deg),
                  b = polar(kGaugePivot, 110.0f, deg);
        fill(img, segment(a, b, major ? 3.0f : 1.2f), kWhite);
    }
    // The top of the range in red.
    Sdf red_zone = intersect(ring(kGaugePivot, 118, 4), [](glm::vec2 p) {
        // The wedge's edge is where d.x is 0.8 of the length, an angle of acos(0.8), so red starts
        // just before mark 40. The value has the right sign but is no true distance: it changes by
        // about 0.6 per pixel across the edge. The wedge also opens below the pivot, hence the cut
        // with upper.
        glm::vec2 d = p - kGaugePivot;
        return 0.8f * glm::length(d) - d.x;  // inside within ~37 degrees of the right end
    });
    fill(img, intersect(red_zone, upper), glm::vec4(0.95f, 0.2f, 0.15f, 1.0f));
    fill(img, circle(kGaugePivot, 6), kWhite);
    return img;
}

constexpr glm::vec2 kNeedlePivot{16.0f, 112.0f};

Image needle() {
    Image img(32, 128, kClear);
    // Drawn pointing straight up. The tip is 106 pixels from the pivot, so at the gauge's own
    // scale it ends within the marks, which stop at 110.
    fill(img,
         unite(polygon({{16, 6}, {21, kNeedlePivot.y}, {11, kNeedlePivot.y}}),
               circle(kNeedlePivot, 10)),
         kWhite);
    return img;
}

Image joystick_base() {
    Image img(256, 256, kClear);
    fill(img, circle({128, 128}, 120), white(0.18f));
    fill(img, ring({128, 128}, 118, 4), white(0.7f));
    for (float deg : {0.0f, 90.0f, 180.0f, 270.0f}) {
        glm::vec2 tip = polar({128, 128}, 104, deg);
        // The base corners sit 7 degrees either side of the tip's direction, giving an arrowhead
        // about 21 pixels wide that points outwards.
        glm::vec2 l = polar({128, 128}, 88, deg - 7.0f), r = polar({128, 128}, 88, deg + 7.0f);
        fill(img, polygon({tip, l, r}), white(0.6f));
    }
    return img;
}

Image joystick_knob() {
    Image img(128, 128, kClear);
    fill(img, circle({64, 64}, 56), [](glm::vec2 p) {
        // Measured from a point up and left of the centre, so the knob looks lit from there. The
        // far rim is about 73 pixels away, which gives v near 0.77.
        float d = glm::length(p - glm::vec2(54, 50)) / 80.0f;
        float v = 1.0f - 0.25f * glm::clamp(d, 0.0f, 1.0f);
        return glm::vec4(v, v, v, 0.95f);
    });
    fill(img, ring({64, 64}, 55, 2), white(1.0f));
    return img;
}

Image coin() {
    Image img(128, 128, kClear);
    fill(img, circle({64, 64}, 60), kDarkGold);
    fill(img, circle({64, 64}, 50), [](glm::vec2 p) {
        // The pale centre reaches plain gold 60 pixels out, so the lower right of the face is flat
        // gold.
        float d = glm::length(p - glm::vec2(50, 46)) / 90.0f;
        return glm::mix(glm::vec4(1.0f, 0.9f, 0.45f, 1.0f), kGold,
                        glm::clamp(d * 1.5f, 0.0f, 1.0f));
    });
    fill(img, polygon(star_points({64, 66}, 30, 13, 5)), kDarkGold);
    return img;
}

Image buck() {
    Image img(128, 128, kClear);
    const glm::vec4 green{0.2f, 0.62f, 0.3f, 1.0f}, light{0.62f, 0.9f, 0.62f, 1.0f};
    fill(img, rounded_rect({6, 28}, {122, 100}, 8), green);
    // The inner rectangle is 4 pixels smaller on each side, leaving a thin frame.
    fill(img, subtract(rounded_rect({14, 36}, {114, 92}, 5), rounded_rect({18, 40}, {110, 88}, 3)),
         light);
    fill(img, circle({64, 64}, 18), light);
    fill(img, polygon(regular_points({64, 64}, 11, 4)), green);
    return img;
}

Image star() {
    Image img(128, 128, kClear);
    // Largest first: the dark star shows as an outline round the gold one, and the small pale one
    // sits up and left as a highlight.
    fill(img, polygon(star_points({64, 68}, 62, 26, 5)), kDarkGold);
    fill(img, polygon(star_points({64, 68}, 52, 22, 5)), kGold);
    fill(img, polygon(star_points({60, 62}, 26, 11, 5)), glm::vec4(1.0f, 0.93f, 0.55f, 1.0f));
    return img;
}

Image arrow(bool left) {
    Image img(128, 128, kClear);
    // The two directions mirror about x = 64: 38 pairs with 90, and 82 with 46.
    float tip = left ? 38.0f : 90.0f, back = left ? 82.0f : 46.0f;
    fill(img, chevron({back, 24}, {tip, 64}, {back, 104}, 12), kWhite);
    return img;
}

}  // namespace

void write_ui_art(Output& out) {
    std::vector<Art> art;
    // The border must hold the whole rounded corner or stretching distorts it: here the corner
    // ends at 2 + 36 = 38, within 48, and the panel's at 31, within 40.
    art.push_back({"button", button(), {48, 48, 48, 48}});
    art.push_back({"panel", panel(), {40, 40, 40, 40}});
    art.push_back({"icon_boost", icon_boost()});
    art.push_back({"icon_machinegun", icon_machinegun()});
    art.push_back({"icon_missile", icon_missile()});
    art.push_back({"icon_laser", icon_laser()});
    art.push_back({"lock", lock()});
    art.push_back({"badge", badge()});
    art.push_back({"ring", highlight_ring()});
    art.push_back({"radio", radio()});
    // Truncates, which loses nothing while the pivots are whole pixels.
    auto px = [](glm::vec2 p) {
        return std::array<int, 2>{static_cast<int>(p.x), static_cast<int>(p.y)};
    };
    art.push_back({"gauge", gauge(), {0, 0, 0, 0}, true, px(kGaugePivot)});
    art.push_back({"needle", needle(), {0, 0, 0, 0}, true, px(kNeedlePivot)});
    art.push_back({"joystick_base", joystick_base()});
    art.push_back({"joystick_knob", joystick_knob()});
    art.push_back({"coin", coin(), {0, 0, 0, 0}, false});
    art.push_back({"buck", buck(), {0, 0, 0, 0}, false});
    art.push_back({"star", star(), {0, 0, 0, 0}, false});
    art.push_back({"arrow_left", arrow(true)});
    art.push_back({"arrow_right", arrow(false)});
    art.push_back({"white", Image(4, 4, kWhite)});
    for (const auto& a : art) {
        nlohmann::json entry = {{"kind", "ui"}, {"slice", a.slice}, {"tint", a.tint}};
        if (a.pivot[0] >= 0) entry["pivot"] = a.pivot;
        out.write_png(std::string("ui/") + a.name + ".png", a.image, entry);
    }
}

}  // namespace assetgen
