#pragma once

#include <array>
#include <optional>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

namespace engine {

class Object;

// How a rect sits in its parent's rect: anchors and pivot as fractions (0..1) of the parent,
// and the size added to the span between the anchors. The default fills the parent.
struct RectLayout {
    glm::vec2 anchorMin{0.0f};
    glm::vec2 anchorMax{1.0f};
    glm::vec2 pivot{0.5f};
    glm::vec2 sizeDelta{0.0f};
    // A cover (a veil, a fade): each of its edges that lies on an edge of the canvas's layout
    // area is carried on to the screen's edge there, over the safe area's bands and the side
    // bands of a column, which nothing else may use. It stays unturned.
    bool reachesScreenEdges = false;
};

// Corners in the order bottom-left, top-left, top-right, bottom-right of the unturned rect.
struct Quad {
    std::array<glm::vec2, 4> corners{};
};

// An axis-aligned rectangle.
struct Bounds {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 Size() const { return max - min; }
};
Bounds BoundsOf(const Quad& quad);

// Where the anchors of a layout put a rect in its parent's space: the span between them
// and the point the rect's pivot sits on before the object's own position moves it.
struct Anchoring {
    glm::vec2 span{0.0f};
    glm::vec2 reference{0.0f};
};

// An interface object once laid out. Its own space has its origin at the pivot and the rect
// spans min..max there; toCanvas maps that space into canvas units (reference pixels, y up
// from the bottom edge), and a canvas unit is pixelsPerUnit screen pixels.
struct RectFrame {
    glm::mat3 toCanvas{1.0f};
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    float pixelsPerUnit = 1.0f;
    // The canvas's layout area and the whole screen, in canvas units.
    Bounds layoutArea;
    Bounds screen;

    glm::vec2 Size() const { return max - min; }
    Anchoring AnchoringOf(const RectLayout& layout) const;
    glm::vec2 ToCanvas(glm::vec2 local) const;
    // nullopt when the frame is squashed flat (a bar scaled to 0) and no point maps back.
    std::optional<glm::vec2> FromCanvas(glm::vec2 canvasPoint) const;
    Quad CanvasQuad() const;
    Quad ScreenQuad() const;
    // Half-open like the pixel grid: the left and bottom edges belong to the rect, the right
    // and top ones to its neighbour, so two rects side by side never share a point.
    bool ContainsScreenPoint(glm::vec2 screenPoint) const;
};

// The layout of an object's UiRect; an object without one (a plain group) fills its parent.
const RectLayout& LayoutOf(const Object& object);
// A child laid out in its parent's frame, then moved by its transform's local x and y, turned
// by its z angle and scaled by its local x and y scale.
RectFrame ChildFrame(const RectFrame& parent, const Object& child);
// The frame of an object at this screen size (pixels); nullopt when no canvas is above it.
std::optional<RectFrame> FrameOf(const Object& object, glm::vec2 screen);
// The frame the interface walk gives an object: nullopt also when a canvas on it or above it
// is disabled, as a disabled canvas hides everything below.
std::optional<RectFrame> ShownFrameOf(const Object& object, glm::vec2 screen);

}  // namespace engine
