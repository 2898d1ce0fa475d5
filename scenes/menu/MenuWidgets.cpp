#include "scenes/menu/MenuWidgets.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "game/menu/InterfaceMainMenu.h"

namespace scenes::menu {

namespace {

// The look of a disabled control, as a button that is not interactable tints itself.
constexpr glm::vec4 kGreyed{0.5f, 0.5f, 0.5f, 0.5f};
constexpr glm::vec4 kBarTrack{0.0f, 0.0f, 0.0f, 0.45f};
constexpr glm::vec2 kBackSize{300.0f, 140.0f};

engine::Button& Face(engine::Scene& scene, const std::string& name, engine::Object& parent,
                     glm::vec2 centre, glm::vec2 size, const std::string& label, glm::vec4 colour,
                     glm::vec4 labelColour) {
    return MakeButton(IconAt(scene, name, parent, centre, size, "ui/button", colour), label,
                      labelColour);
}

}  // namespace

engine::Object& Panel(engine::Scene& scene, const std::string& name, engine::Object& canvas) {
    return Filling(scene, name, canvas);
}

engine::Object& Group(engine::Scene& scene, const std::string& name, engine::Object& parent) {
    return Filling(scene, name, parent);
}

engine::Object& At(engine::Scene& scene, const std::string& name, engine::Object& parent,
                   glm::vec2 centre, glm::vec2 size) {
    return Element(scene, name, parent, centre / kDesign, size);
}

engine::Image& Card(engine::Scene& scene, const std::string& name, engine::Object& parent,
                    glm::vec2 centre, glm::vec2 size) {
    engine::Image& card = IconAt(scene, name, parent, centre, size, "ui/panel", look::kPanel);
    card.SetType(engine::ImageType::Sliced);
    return card;
}

engine::Text& TextAt(engine::Scene& scene, const std::string& name, engine::Object& parent,
                     glm::vec2 centre, glm::vec2 size, float fontSize, const std::string& text,
                     engine::TextAlignment alignment) {
    auto& label = At(scene, name, parent, centre, size).AddComponent<engine::Text>();
    label.SetFontSize(fontSize);
    label.SetColour(look::kWhite);
    label.SetText(text);
    label.SetAlignment(alignment);
    return label;
}

engine::Image& IconAt(engine::Scene& scene, const std::string& name, engine::Object& parent,
                      glm::vec2 centre, glm::vec2 size, const std::string& texture,
                      glm::vec4 colour) {
    auto& image = At(scene, name, parent, centre, size).AddComponent<engine::Image>();
    image.SetTexture(texture);
    image.SetColour(colour);
    image.SetRaycastTarget(false);  // decoration never steals a press from a control
    return image;
}

engine::Button& ButtonAt(engine::Scene& scene, const std::string& name, engine::Object& parent,
                         glm::vec2 centre, glm::vec2 size, const std::string& label,
                         glm::vec4 colour, const std::string& description,
                         std::function<void()> action) {
    engine::Button& button = UnboundButtonAt(scene, name, parent, centre, size, label, colour);
    button.SetAction(description, std::move(action));
    return button;
}

engine::Button& UnboundButtonAt(engine::Scene& scene, const std::string& name,
                                engine::Object& parent, glm::vec2 centre, glm::vec2 size,
                                const std::string& label, glm::vec4 colour) {
    return Face(scene, name, parent, centre, size, label, colour, InkOn(colour));
}

engine::Button& TwinAt(engine::Scene& scene, const std::string& name, engine::Object& parent,
                       glm::vec2 centre, glm::vec2 size, const std::string& label, glm::vec4 colour,
                       game::InterfaceMainMenu& menu) {
    engine::Button& twin =
        Face(scene, name, parent, centre, size, label, colour * kGreyed, InkOn(colour) * kGreyed);
    engine::Ref<game::InterfaceMainMenu> ref(menu);
    twin.SetAction("InterfaceMainMenu.BuyFalse()", [ref] { ref->BuyFalse(); });
    return twin;
}

namespace {

engine::UiRect& Fill(engine::Scene& scene, const std::string& name, engine::Object& track,
                     glm::vec2 size, glm::vec4 colour) {
    engine::Object& fill = Element(scene, name, track, {0.0f, 0.5f}, size, {0.0f, 0.5f});
    auto& image = fill.AddComponent<engine::Image>();
    image.SetTexture("ui/white");
    image.SetColour(colour);
    image.SetRaycastTarget(false);
    return *fill.GetComponent<engine::UiRect>();
}

}  // namespace

engine::UiRect& BarAt(engine::Scene& scene, const std::string& name, engine::Object& parent,
                      glm::vec2 centre, glm::vec2 size, glm::vec4 colour) {
    engine::Image& track = IconAt(scene, name, parent, centre, size, "ui/white", kBarTrack);
    return Fill(scene, name + "Fill", track.GetObject(), size, colour);
}

engine::UiRect& FillOver(engine::Scene& scene, const std::string& name, engine::UiRect& fill,
                         glm::vec4 colour) {
    return Fill(scene, name, *fill.GetObject().Parent(), fill.Layout().sizeDelta, colour);
}

engine::Text& LabelOf(const engine::Button& button) {
    return *button.GetObject().Child(0)->GetComponent<engine::Text>();
}

engine::Text& Title(engine::Scene& scene, engine::Object& panel, const std::string& text) {
    engine::Text& title = TextAt(scene, panel.Name() + "Title", panel, {540.0f, 1530.0f},
                                 {984.0f, 130.0f}, look::kTitle, text);
    title.SetBold(true);
    return title;
}

engine::Button& BackAt(engine::Scene& scene, const std::string& name, engine::Object& panel,
                       const std::string& description, std::function<void()> action) {
    const glm::vec2 centre{kMargin + kBackSize.x / 2.0f, kMargin + kBackSize.y / 2.0f};
    return ButtonAt(scene, name, panel, centre, kBackSize, "Back", look::kSecondary, description,
                    std::move(action));
}

}  // namespace scenes::menu
