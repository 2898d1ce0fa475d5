/*
 * Builds the interface's widgets out of scene objects: Element and Filling create an object with a
 * UiRect, and the other builders mostly put an image, a text or a button on top of one of these.
 * The calls nest, so PushButton goes through FaceButton, Picture and Element before MakeButton
 * adds the button and its label. Nothing is remembered here between calls; what a builder returns
 * is a reference to something made in the scene. Some helpers lean on that structure: FillOver
 * needs a fill that has a parent, and LabelOf needs the label to be the first child.
 */
#include "scenes/ui/Widgets.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Contrast.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace scenes {

namespace {

// Anchor and pivot both sit at the middle of the track's left edge, so a change of horizontal
// scale moves only the right end. A fill 400 wide at scale 0.5 covers the left 200.
engine::UiRect& Fill(engine::Scene& scene, const std::string& name, engine::Object& track,
                     glm::vec2 size, glm::vec4 colour) {
    engine::Object& fill = Element(scene, name, track, {0.0f, 0.5f}, size, {0.0f, 0.5f});
    auto& image = fill.AddComponent<engine::Image>();
    image.SetTexture("ui/white");
    image.SetColour(colour);
    image.SetRaycastTarget(false);
    return *fill.GetComponent<engine::UiRect>();
}

// Width over height, 0.75: a screen 1920 high gets a column at most 1440 wide.
constexpr float kWidestScreenAspect = 3.0f / 4.0f;

}  // namespace

engine::Canvas& ScreenCanvas(engine::Object& object) {
    auto& canvas = object.AddComponent<engine::Canvas>();
    canvas.SetWidestAspect(kWidestScreenAspect);
    return canvas;
}

engine::Object& Element(engine::Scene& scene, const std::string& name, engine::Object& parent,
                        glm::vec2 anchor, glm::vec2 size, glm::vec2 pivot) {
    engine::Object& o = scene.CreateObject(name, &parent);
    auto& rect = o.AddComponent<engine::UiRect>();
    // Both anchors are the same point, so the size delta below is the element's whole size and not
    // an amount added to its parent's.
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(size);
    return o;
}

engine::Object& DesignColumn(engine::Scene& scene, const std::string& name,
                             engine::Object& canvas) {
    engine::Object& o = Filling(scene, name, canvas);
    auto& rect = *o.GetComponent<engine::UiRect>();
    // Replaces the full stretch that Filling gave: the anchors meet in x, so the width is the
    // delta's 1080, and span 0 to 1 in y, where a delta of 0 leaves exactly the canvas's height.
    rect.SetAnchors({0.5f, 0.0f}, {0.5f, 1.0f});
    rect.SetSizeDelta({kDesign.x, 0.0f});
    return o;
}

engine::Object& DesignGroup(engine::Scene& scene, const std::string& name, engine::Object& panel,
                            glm::vec2 point) {
    // One fraction serves as anchor and pivot, so the group coincides with a 1080 x 1920 panel.
    // For point {540, 480} it is {0.5, 0.25}: on a panel 2400 high the point lies at 600 and the
    // group's bottom edge at 600 - 480 = 120.
    return Element(scene, name, panel, Design(point), kDesign, Design(point));
}

engine::Object& Filling(engine::Scene& scene, const std::string& name, engine::Object& parent) {
    engine::Object& o = scene.CreateObject(name, &parent);
    o.AddComponent<engine::UiRect>();
    return o;
}

engine::Image& ScreenCover(engine::Scene& scene, const std::string& name, engine::Object& parent,
                           glm::vec4 colour) {
    engine::Object& o = Filling(scene, name, parent);
    o.GetComponent<engine::UiRect>()->SetReachesScreenEdges(true);
    engine::Image& image = o.AddComponent<engine::Image>();
    image.SetColour(colour);
    return image;
}

engine::Text& Label(engine::Scene& scene, const std::string& name, engine::Object& parent,
                    glm::vec2 anchor, glm::vec2 size, float fontSize, const std::string& text,
                    engine::TextAlignment alignment) {
    auto& label = Element(scene, name, parent, anchor, size).AddComponent<engine::Text>();
    label.SetFontSize(fontSize);
    label.SetColour(look::kWhite);
    label.SetText(text);
    label.SetAlignment(alignment);
    return label;
}

engine::Image& Picture(engine::Scene& scene, const std::string& name, engine::Object& parent,
                       glm::vec2 anchor, glm::vec2 size, const std::string& texture,
                       glm::vec4 colour) {
    auto& image = Element(scene, name, parent, anchor, size).AddComponent<engine::Image>();
    image.SetTexture(texture);
    image.SetColour(colour);
    image.SetRaycastTarget(false);
    return image;
}

engine::Image& Card(engine::Scene& scene, const std::string& name, engine::Object& parent,
                    glm::vec2 anchor, glm::vec2 size) {
    engine::Image& card = Picture(scene, name, parent, anchor, size, "ui/panel", look::kPanel);
    card.SetType(engine::ImageType::Sliced);
    return card;
}

engine::UiRect& Bar(engine::Scene& scene, const std::string& name, engine::Object& parent,
                    glm::vec2 anchor, glm::vec2 size, glm::vec4 colour, glm::vec4 track) {
    engine::Image& empty = Picture(scene, name, parent, anchor, size, "ui/white", track);
    return Fill(scene, name + "Fill", empty.GetObject(), size, colour);
}

engine::UiRect& FillOver(engine::Scene& scene, const std::string& name, engine::UiRect& fill,
                         glm::vec4 colour) {
    // The new fill becomes a sibling of the first under the same track. Its size is the layout's
    // size delta, so the scale the first fill has at the moment does not shrink it.
    return Fill(scene, name, *fill.GetObject().Parent(), fill.Layout().sizeDelta, colour);
}

glm::vec4 InkOn(glm::vec4 face) {
    // Alpha is dropped, so a translucent face is judged by its own colour and not by what shows
    // through it.
    return engine::MoreContrasting(glm::vec3(face), look::kWhite, look::kInk);
}

engine::Button& MakeButton(engine::Image& face, const std::string& label, glm::vec4 labelColour) {
    face.SetType(engine::ImageType::Sliced);
    // Picture turns this off, and without it the face would not catch presses.
    face.SetRaycastTarget(true);
    engine::Object& object = face.GetObject();
    auto& button = object.AddComponent<engine::Button>();
    // The label must be the face object's first child, because LabelOf looks it up by position;
    // give the face no children before this call.
    auto& text =
        Filling(object.GetScene(), object.Name() + "Label", object).AddComponent<engine::Text>();
    text.SetFontSize(look::kBody);
    text.SetBold(true);
    text.SetColour(labelColour);
    text.SetText(label);
    text.SetAlignment(engine::TextAlignment::MiddleCenter);
    return button;
}

engine::Button& FaceButton(engine::Scene& scene, const std::string& name, engine::Object& parent,
                           glm::vec2 anchor, glm::vec2 size, const std::string& label,
                           glm::vec4 colour) {
    engine::Image& face = Picture(scene, name, parent, anchor, size, "ui/button", colour);
    return MakeButton(face, label, InkOn(colour));
}

engine::Button& PushButton(engine::Scene& scene, const std::string& name, engine::Object& parent,
                           glm::vec2 anchor, glm::vec2 size, const std::string& label,
                           glm::vec4 colour, const std::string& description,
                           std::function<void()> action) {
    engine::Button& button = FaceButton(scene, name, parent, anchor, size, label, colour);
    button.SetAction(description, std::move(action));
    return button;
}

engine::Text& LabelOf(const engine::Button& button) {
    return *button.GetObject().Child(0)->GetComponent<engine::Text>();
}

}  // namespace scenes
