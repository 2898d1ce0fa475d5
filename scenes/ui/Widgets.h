#pragma once

#include <functional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/Text.h"

namespace engine {
class Button;
class Canvas;
class Image;
class Object;
class Scene;
class UiRect;
}  // namespace engine

namespace scenes {

// The interface's look: one type family, white on dark panels, warm orange for the primary
// action and slate blue for the secondary.
namespace look {
inline constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 kPanel{0.06f, 0.08f, 0.12f, 0.72f};
inline constexpr glm::vec4 kPrimary{0.96f, 0.55f, 0.16f, 1.0f};
inline constexpr glm::vec4 kSecondary{0.29f, 0.38f, 0.55f, 1.0f};
// Dark type, for light faces such as the primary orange.
inline constexpr glm::vec4 kInk{0.1f, 0.07f, 0.04f, 1.0f};
// The empty part of a bar.
inline constexpr glm::vec4 kBarTrack{0.0f, 0.0f, 0.0f, 0.45f};
inline constexpr float kTitle = 96.0f;
inline constexpr float kBody = 48.0f;
inline constexpr float kSmall = 36.0f;
}  // namespace look

// Interfaces are drawn for the 1080 x 1920 design screen (y up from the bottom edge). A
// point of it, as the anchor of an element whose parent fills the screen: on a screen of
// another shape the layout stretches its spacing and keeps its sizes.
inline constexpr glm::vec2 kDesign{1080.0f, 1920.0f};
constexpr glm::vec2 Design(glm::vec2 point) {
    return point / kDesign;
}

// The canvas of one of the game's screens. Its portrait layout keeps to a column no wider
// than a tablet's 3:4 in the middle of a landscape window, so the controls stay together.
engine::Canvas& ScreenCanvas(engine::Object& object);

// An interface object anchored at one point of its parent (fractions 0..1), of a size in
// reference pixels, its pivot at its centre unless given.
engine::Object& Element(engine::Scene& scene, const std::string& name, engine::Object& parent,
                        glm::vec2 anchor, glm::vec2 size, glm::vec2 pivot = {0.5f, 0.5f});
// One of the game's screens on a canvas: the design screen's width, centred, as tall as the
// canvas, so that its layout keeps its spacing across on a wider canvas (a tablet, a
// landscape window) and stretches only upwards on a taller one.
engine::Object& DesignColumn(engine::Scene& scene, const std::string& name, engine::Object& canvas);
// A group whose elements are laid out on the design screen as on a screen panel, held together
// around one point of it: on a taller canvas the group moves with that point and its elements
// keep their spacing (a card with what it holds).
engine::Object& DesignGroup(engine::Scene& scene, const std::string& name, engine::Object& panel,
                            glm::vec2 point);
// An object stretched over the whole of its parent: a group of elements, a cover.
engine::Object& Filling(engine::Scene& scene, const std::string& name, engine::Object& parent);
// A cover over the whole screen, its bands outside the interface's area included (a fade, a
// shade): an image stretched over its parent and on to the screen's edges.
engine::Image& ScreenCover(engine::Scene& scene, const std::string& name, engine::Object& parent,
                           glm::vec4 colour);

engine::Text& Label(engine::Scene& scene, const std::string& name, engine::Object& parent,
                    glm::vec2 anchor, glm::vec2 size, float fontSize = look::kBody,
                    const std::string& text = {},
                    engine::TextAlignment alignment = engine::TextAlignment::MiddleCenter);
// A picture: decoration, which never takes a press from a control.
engine::Image& Picture(engine::Scene& scene, const std::string& name, engine::Object& parent,
                       glm::vec2 anchor, glm::vec2 size, const std::string& texture,
                       glm::vec4 colour = look::kWhite);
// The dark translucent backing of a group of texts.
engine::Image& Card(engine::Scene& scene, const std::string& name, engine::Object& parent,
                    glm::vec2 anchor, glm::vec2 size);
// A bar whose fill grows from its left edge with its horizontal scale; returns the fill.
engine::UiRect& Bar(engine::Scene& scene, const std::string& name, engine::Object& parent,
                    glm::vec2 anchor, glm::vec2 size, glm::vec4 colour,
                    glm::vec4 track = look::kBarTrack);
// A second fill in the same bar, drawn over the first one.
engine::UiRect& FillOver(engine::Scene& scene, const std::string& name, engine::UiRect& fill,
                         glm::vec4 colour);
// The label colour that reads on a face of this colour: white or dark ink.
glm::vec4 InkOn(glm::vec4 face);
// Makes a picture a button: a sliced face that catches presses, with its label in the bold
// body type. The action is bound by the caller.
engine::Button& MakeButton(engine::Image& face, const std::string& label, glm::vec4 labelColour);
// A button face with its label, whose action is bound later by the behaviour that owns it.
engine::Button& FaceButton(engine::Scene& scene, const std::string& name, engine::Object& parent,
                           glm::vec2 anchor, glm::vec2 size, const std::string& label,
                           glm::vec4 colour);
// A button with its label; the action's description names it for scripts and dumps.
engine::Button& PushButton(engine::Scene& scene, const std::string& name, engine::Object& parent,
                           glm::vec2 anchor, glm::vec2 size, const std::string& label,
                           glm::vec4 colour, const std::string& description,
                           std::function<void()> action);
// The label a button is made with.
engine::Text& LabelOf(const engine::Button& button);

}  // namespace scenes
