/*
 * Finds interface objects by the names scripts use and gives their position on screen. FindElement
 * lists the objects shown at the given screen size, then searches that list in up to three passes:
 * object name, behaviour field, button action. A pass runs only when the one before found nothing,
 * so an object matched by name wins over a field match drawn above it.
 */
#include "engine/ui/ElementLookup.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectFrame.h"
#include "engine/ui/UiTree.h"

namespace engine {

namespace {

// Gathers the object references that behaviours declare, appending to a list owned by the caller,
// which must outlive the collector.
class ReferenceCollector final : public FieldVisitor {
public:
    explicit ReferenceCollector(std::vector<std::pair<std::string, Object*>>& out) : m_out(out) {}

    void Visit(Behaviour& behaviour) {
        // Set before the fields are declared, because Reference builds each name from it.
        m_class = behaviour.ClassName();
        behaviour.DeclareFields(*this);
    }
    void Reference(std::string_view field, const RefBase& ref, Need, int index) override {
        Object* target = ref.TargetObject();
        // A reference that points at nothing is left out, so every listed target is non-null.
        if (!target) return;
        std::string name = std::string(m_class) + "." + std::string(field);
        // A negative index marks a field that is not an array element; index 2 of m_items in class
        // Menu becomes "Menu.m_items[2]".
        if (index >= 0) name += "[" + std::to_string(index) + "]";
        m_out.emplace_back(std::move(name), target);
    }
    void Value(std::string_view, bool, Need) override {}

private:
    std::vector<std::pair<std::string, Object*>>& m_out;
    std::string_view m_class;
};

// Visits an object's own behaviours before its children's, which gives the tree order. Activity is
// not tested here, so fields of inactive behaviours are collected as well.
void Collect(Object& object, ReferenceCollector& collector) {
    for (const auto& component : object.Components()) {
        if (auto* behaviour = component->As<Behaviour>()) collector.Visit(*behaviour);
    }
    for (Object* child : object.Children())
        Collect(*child, collector);
}

}  // namespace

std::vector<std::pair<std::string, Object*>> FieldReferences(const Scene& scene) {
    std::vector<std::pair<std::string, Object*>> references;
    ReferenceCollector collector(references);
    for (Object* root : scene.Roots())
        Collect(*root, collector);
    return references;
}

Object* FindElement(const Scene& scene, std::string_view name, glm::vec2 screen) {
    std::vector<Object*> shown;
    ForEachInterfaceObject(scene, screen,
                           [&](Object& o, const RectFrame&) { shown.push_back(&o); });
    // Drawn last is on top: search from the end.
    auto topmost = [&](auto&& matches) -> Object* {
        auto it = std::find_if(shown.rbegin(), shown.rend(), matches);
        return it == shown.rend() ? nullptr : *it;
    };
    if (Object* byName = topmost([&](Object* o) { return o->Name() == name; })) return byName;
    auto references = FieldReferences(scene);
    // One object may be the target of several fields, so all references are tried for each shown
    // object. A target that is not shown can never match.
    if (Object* byField = topmost([&](Object* o) {
            return std::any_of(references.begin(), references.end(),
                               [&](const auto& r) { return r.second == o && r.first == name; });
        })) {
        return byField;
    }
    // The last resort, so its nullptr is the result for a name that nothing matches.
    return topmost([&](Object* o) {
        const Button* button = o->GetComponent<Button>();
        return button && button->ActionDescription() == name;
    });
}

std::optional<glm::vec2> ElementCentre(const Object& element, glm::vec2 screen) {
    std::optional<RectFrame> frame = FrameOf(element, screen);
    if (!frame) return std::nullopt;
    // The centre comes from the bounds of the quad as it lies on screen, so it is already in
    // screen pixels.
    Bounds bounds = BoundsOf(frame->ScreenQuad());
    return (bounds.min + bounds.max) * 0.5f;
}

}  // namespace engine
