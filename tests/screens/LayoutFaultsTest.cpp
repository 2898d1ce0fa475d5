// What the layout check calls a fault, on small dumps that show each one.
#include <vector>

#include <gtest/gtest.h>

#include "tests/screens/LayoutFaults.h"

namespace {

using nlohmann::json;

// Gives a rect as the dump does, by corner and size, where screens::Box holds the four edges.
json Rect(double x, double y, double w, double h) {
    return {{"x", x}, {"y", y}, {"width", w}, {"height", h}};
}

// The base that Control and Cover modify. It has no "textRect", so the check can treat it as a
// veil, and no "reachesScreenEdges", so it is held to the interface area.
json Picture(const std::string& path, json rect) {
    return {{"path", path}, {"kind", "image"}, {"visible", true}, {"rect", rect}};
}

json Control(const std::string& path, json rect) {
    json e = Picture(path, rect);
    e["kind"] = "button";
    return e;
}

// Takes two rects because they are judged apart: the first must hold the letters, and the letters
// alone are compared with other elements.
json Words(const std::string& path, json rect, json letters) {
    return {{"path", path}, {"kind", "text"},      {"visible", true},
            {"rect", rect}, {"textRect", letters}, {"text", "words"}};
}

json Cover(const std::string& path, json rect) {
    json e = Picture(path, rect);
    e["reachesScreenEdges"] = true;
    return e;
}

// The screen has a notch's band above the area the interface may use. The lists are vectors:
// a braced list of one json would be that json itself to clang, not an array of it.
json Dump(std::vector<json> elements, std::vector<json> models = {}) {
    return {{"screen", {1000, 2100}}, {"elements", elements}, {"models", models}};
}

// Ends 100 pixels below the top of the 2100 pixel screen in Dump, so an element in that band is a
// fault unless it is a cover.
const screens::Box kArea{0, 0, 1000, 2000};

// Only the number of faults is compared, not their wording, so the messages can change without
// touching the table.
struct FaultCase {
    const char* name;
    json dump;
    size_t faults;
};

// GoogleTest finds this by argument type and shows the case's name in place of its raw content.
void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

class LayoutFaultsOf : public testing::TestWithParam<FaultCase> {};

TEST_P(LayoutFaultsOf, CountsWhatAPlayerWouldCallWrong) {
    const FaultCase& c = GetParam();
    // With "/Shown" as the only part to look for, a model counts only if its path contains that,
    // so "Track/Wall" is ignored although it fills the area.
    const auto faults = screens::LayoutFaults(c.dump, kArea, {"/Shown"});
    std::string all;
    for (const std::string& f : faults)
        all += "\n  " + f;
    EXPECT_EQ(faults.size(), c.faults) << all;
}

// In the corner case the controls share x 200 to 300 and y 100 to 140, more than the slack both
// ways. The offer covers y 100 to 170 of a control that goes on to 240, so neither holds the
// other. The purchase control holds "P/Map" whole, which is a fault only because both are buttons;
// its own offer adds none, as "P/Map" is already veiled by then. In the last case the aircraft
// ends at x 900 and the arrow starts at 850, so they share 50 pixels.
INSTANTIATE_TEST_SUITE_P(
    Tables, LayoutFaultsOf,
    testing::Values(
        FaultCase{"a card with its text and a control on it",
                  Dump({Picture("P/Card", Rect(0, 0, 500, 300)),
                        Words("P/Caption", Rect(20, 200, 300, 60), Rect(20, 206, 120, 48)),
                        Control("P/Buy", Rect(20, 20, 300, 140)),
                        Words("P/Buy/Label", Rect(20, 20, 300, 140), Rect(100, 66, 90, 48))}),
                  0},
        FaultCase{
            "two controls that share a corner",
            Dump({Control("P/A", Rect(0, 0, 300, 140)), Control("P/B", Rect(200, 100, 300, 140))}),
            1},
        FaultCase{
            "controls that only touch",
            Dump({Control("P/A", Rect(0, 0, 300, 140)), Control("P/B", Rect(300, 0, 300, 140))}),
            0},
        FaultCase{"an offer drawn over half of a control",
                  Dump({Control("P/Map", Rect(0, 100, 400, 140)),
                        Picture("P/Offer", Rect(0, 0, 800, 170))}),
                  1},
        FaultCase{"a veil over the whole screen, and a card on the veil",
                  Dump({Control("P/Play", Rect(100, 100, 400, 140)),
                        Picture("T/Veil", Rect(0, 0, 1000, 2000)),
                        Picture("T/Card", Rect(50, 50, 900, 400))}),
                  0},
        FaultCase{
            "a purchase control over the controls it sells",
            Dump({Control("P/Map", Rect(0, 100, 400, 140)), Control("P/Buy", Rect(0, 0, 1000, 400)),
                  Picture("P/Buy/Offer", Rect(0, 0, 800, 170))}),
            1},
        FaultCase{"a text whose letters leave its rect",
                  Dump({Words("P/Long", Rect(0, 0, 200, 60), Rect(-30, 6, 260, 48))}), 1},
        FaultCase{"text rects that overlap while their letters do not",
                  Dump({Words("P/Level", Rect(0, 0, 300, 60), Rect(0, 6, 150, 48)),
                        Words("P/Xp", Rect(250, 0, 300, 60), Rect(450, 6, 100, 48))}),
                  0},
        FaultCase{"a caption that sticks out of its card",
                  Dump({Picture("P/Card", Rect(100, 0, 500, 300)),
                        Words("P/Caption", Rect(50, 200, 300, 60), Rect(60, 206, 200, 48))}),
                  1},
        FaultCase{"a cover over the notch's band, and a veil under it",
                  Dump({Cover("R/Fade", Rect(0, 0, 1000, 2100)),
                        Cover("T/Veil", Rect(0, 0, 1000, 1500))}),
                  0},
        FaultCase{"a picture in the notch's band",
                  Dump({Picture("P/Fade", Rect(0, 0, 1000, 2100))}), 1},
        FaultCase{"a cover past the screen's edge",
                  Dump({Cover("R/Fade", Rect(-20, 0, 1040, 2100))}), 1},
        FaultCase{"an element off the screen's area",
                  Dump({Control("P/Back", Rect(-20, 10, 300, 140))}), 1},
        FaultCase{"a badge on its control's corner",
                  Dump({Control("P/Mode", Rect(0, 0, 300, 140)),
                        Picture("P/Mode/Badge", Rect(260, 100, 80, 80))}),
                  0},
        FaultCase{"an aircraft on show under an arrow, another model anywhere",
                  Dump({Control("P/Next", Rect(850, 900, 150, 150))},
                       {{{"path", "Stand/Shown/Body"}, {"rect", Rect(100, 850, 800, 300)}},
                        {{"path", "Track/Wall"}, {"rect", Rect(0, 0, 1000, 2000)}}}),
                  1}));

}  // namespace
