#include "scenes/ui/Widgets.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace scenes {

engine::Object& Element(engine::Scene& scene, const std::string& name, engine::Object& parent,
                        glm::vec2 anchor, glm::vec2 size, glm::vec2 pivot) {
    engine::Object& o = scene.CreateObject(name, &parent);
    auto& rect = o.AddComponent<engine::UiRect>();
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(size);
    return o;
}

engine::Object& Filling(engine::Scene& scene, const std::string& name, engine::Object& parent) {
    engine::Object& o = scene.CreateObject(name, &parent);
    o.AddComponent<engine::UiRect>();
    return o;
}

engine::Text& Label(engine::Scene& scene, const std::string& name, engine::Object& parent,
                    glm::vec2 anchor, glm::vec2 size, float fontSize, const std::string& text) {
    auto& label = Element(scene, name, parent, anchor, size).AddComponent<engine::Text>();
    label.SetFontSize(fontSize);
    label.SetColour(look::kWhite);
    label.SetText(text);
    label.SetAlignment(engine::TextAlignment::MiddleCenter);
    return label;
}

engine::Image& Picture(engine::Scene& scene, const std::string& name, engine::Object& parent,
                       glm::vec2 anchor, glm::vec2 size, const std::string& texture,
                       glm::vec4 colour) {
    auto& image = Element(scene, name, parent, anchor, size).AddComponent<engine::Image>();
    image.SetTexture(texture);
    image.SetColour(colour);
    return image;
}

engine::Button& PushButton(engine::Scene& scene, const std::string& name, engine::Object& parent,
                           glm::vec2 anchor, glm::vec2 size, const std::string& label,
                           glm::vec4 colour, const std::string& description,
                           std::function<void()> action) {
    engine::Image& face = Picture(scene, name, parent, anchor, size, "ui/button", colour);
    face.SetType(engine::ImageType::Sliced);
    engine::Object& object = face.GetObject();
    auto& button = object.AddComponent<engine::Button>();
    button.SetAction(description, std::move(action));
    auto& text = Filling(scene, name + "Label", object).AddComponent<engine::Text>();
    text.SetFontSize(look::kBody);
    text.SetColour(look::kWhite);
    text.SetText(label);
    text.SetAlignment(engine::TextAlignment::MiddleCenter);
    return button;
}

}  // namespace scenes
