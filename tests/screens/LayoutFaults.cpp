/*
 * Turns a parsed interface dump into fault messages by comparing rectangles. LayoutFaults first
 * reduces the visible elements to Element records and keeps their dump order, which it reads as
 * drawing order: a later element lies over an earlier one. It checks each element against its
 * bounds, finds where a later picture hides it, compares the remaining pairs, and last sets the
 * chosen models against controls and texts. The geometry helpers share one slack, so a box that
 * sticks out by less than a pixel is still inside and a strip that thin is no overlap.
 */
#include "tests/screens/LayoutFaults.h"

#include <algorithm>
#include <optional>

#include <fmt/format.h>

namespace screens {

namespace {

// A pixel of slack: layouts land on fractions of one.
constexpr double kSlack = 1.0;

Box BoxOf(const nlohmann::json& rect) {
    const double x = rect["x"], y = rect["y"], w = rect["width"], h = rect["height"];
    return {x, y, x + w, y + h};
}

bool Inside(const Box& a, const Box& b) {
    return a.left >= b.left - kSlack && a.bottom >= b.bottom - kSlack &&
           a.right <= b.right + kSlack && a.top <= b.top + kSlack;
}

// The shared width and the shared height must both exceed the slack. Boxes spanning x 0 to 300 and
// 300 to 600 share 300 - 300 = 0, so they only touch; for boxes apart the difference is negative.
bool Overlap(const Box& a, const Box& b) {
    return std::min(a.right, b.right) - std::max(a.left, b.left) > kSlack &&
           std::min(a.top, b.top) - std::max(a.bottom, b.bottom) > kSlack;
}

std::string Text(const Box& b) {
    return fmt::format("({:.0f},{:.0f})-({:.0f},{:.0f})", b.left, b.bottom, b.right, b.top);
}

struct Element {
    std::string path;
    std::string kind;
    Box rect;
    std::optional<Box> letters;
    bool cover = false;  // reaches the screen's edges
    // What a player sees of it: a text's letters, else its rect.
    Box Shape() const { return letters ? *letters : rect; }
};

// The added slash keeps names with a common beginning apart: "P/Buy/Label" is a part of "P/Buy",
// but "P/Buyer" is not.
bool Related(const Element& a, const Element& b) {
    return a.path.starts_with(b.path + "/") || b.path.starts_with(a.path + "/");
}

std::vector<Element> Visible(const nlohmann::json& dump) {
    std::vector<Element> elements;
    for (const nlohmann::json& e : dump["elements"]) {
        if (!e["visible"].get<bool>()) continue;
        Element element{e["path"], e["kind"], BoxOf(e["rect"]), std::nullopt,
                        e.value("reachesScreenEdges", false)};
        if (e.contains("textRect")) element.letters = BoxOf(e["textRect"]);
        elements.push_back(std::move(element));
    }
    return elements;
}

}  // namespace

std::vector<std::string> LayoutFaults(const nlohmann::json& dump, const Box& area,
                                      const std::vector<std::string>& shownModels) {
    std::vector<std::string> faults;
    const std::vector<Element> seen = Visible(dump);
    const Box screen{0, 0, dump["screen"][0], dump["screen"][1]};
    for (const Element& e : seen) {
        const Box& allowed = e.cover ? screen : area;
        if (!Inside(e.rect, allowed))
            faults.push_back(fmt::format("{} at {} leaves the screen's area {}", e.path,
                                         Text(e.rect), Text(allowed)));
        if (e.letters && !Inside(*e.letters, e.rect))
            faults.push_back(fmt::format("{}: its letters {} leave its rect {}", e.path,
                                         Text(*e.letters), Text(e.rect)));
    }
    // Where each element goes behind a later picture that holds it whole.
    std::vector<size_t> veiledFrom(seen.size(), seen.size());
    for (size_t i = 0; i < seen.size(); ++i) {
        // The search ends at the first picture that hides element i, since veiledFrom[i] then no
        // longer equals seen.size().
        for (size_t j = i + 1; j < seen.size() && veiledFrom[i] == seen.size(); ++j) {
            // A text never counts as a veil, and neither does an element's own parent or part.
            if (!seen[j].letters && !Related(seen[i], seen[j]) &&
                Inside(seen[i].Shape(), seen[j].rect))
                veiledFrom[i] = j;
        }
    }
    for (size_t i = 0; i < seen.size(); ++i) {
        for (size_t j = i + 1; j < seen.size(); ++j) {
            const Element& a = seen[i];
            const Element& b = seen[j];
            // The veil itself is included, so an element is not compared with the picture that
            // hides it either.
            const bool veiled = j >= veiledFrom[i];
            if (veiled && !(a.kind == "button" && b.kind == "button")) continue;
            if (Related(a, b) || !Overlap(a.Shape(), b.Shape())) continue;
            // One control over another hides it, or takes its presses, however they lie.
            const bool controls = a.kind == "button" && b.kind == "button";
            // Full containment either way is ordinary layering, such as a caption on its card, and
            // is accepted unless both are controls.
            if (!controls && (Inside(a.Shape(), b.Shape()) || Inside(b.Shape(), a.Shape())))
                continue;
            faults.push_back(fmt::format("{} {} and {} {} partly overlap", a.path, Text(a.Shape()),
                                         b.path, Text(b.Shape())));
        }
    }
    for (const nlohmann::json& model : dump["models"]) {
        const std::string& path = model["path"].get_ref<const std::string&>();
        if (std::none_of(shownModels.begin(), shownModels.end(),
                         [&](const std::string& part) { return path.find(part) != path.npos; }))
            continue;
        const Box shape = BoxOf(model["rect"]);
        // Models have no place in the drawing order, so they are compared with every visible
        // control and text, even one behind a veil.
        for (const Element& e : seen) {
            if ((e.kind == "button" || e.letters) && Overlap(shape, e.Shape()))
                faults.push_back(fmt::format("the model {} {} lies under {} {}", path, Text(shape),
                                             e.path, Text(e.Shape())));
        }
    }
    return faults;
}

}  // namespace screens
