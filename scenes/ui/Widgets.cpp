#include "scenes/ui/Widgets.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Contrast.h"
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

glm::vec4 InkOn(glm::vec4 face) {
    return engine::MoreContrasting(glm::vec3(face), look::kWhite, look::kInk);
}

engine::Button& MakeButton(engine::Image& face, const std::string& label, glm::vec4 labelColour) {
    face.SetType(engine::ImageType::Sliced);
    face.SetRaycastTarget(true);
    engine::Object& object = face.GetObject();
    auto& button = object.AddComponent<engine::Button>();
    auto& text =
        Filling(object.GetScene(), object.Name() + "Label", object).AddComponent<engine::Text>();
    text.SetFontSize(look::kBody);
    text.SetBold(true);
    text.SetColour(labelColour);
    text.SetText(label);
    text.SetAlignment(engine::TextAlignment::MiddleCenter);
    return button;
}

engine::Button& PushButton(engine::Scene& scene, const std::string& name, engine::Object& parent,
                           glm::vec2 anchor, glm::vec2 size, const std::string& label,
                           glm::vec4 colour, const std::string& description,
                           std::function<void()> action) {
    engine::Image& face = Picture(scene, name, parent, anchor, size, "ui/button", colour);
    engine::Button& button = MakeButton(face, label, InkOn(colour));
    button.SetAction(description, std::move(action));
    return button;
}

}  // namespace scenes
