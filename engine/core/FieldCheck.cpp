/*
 * Walks an object tree and gathers each required field left unset into a single report, thrown as
 * one error at the end. The behaviours do the listing: each declares its fields to a visitor,
 * which keeps only the missing ones.
 */
#include "engine/core/FieldCheck.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {

namespace {

class MissingFields final : public FieldVisitor {
public:
    MissingFields(const std::string& scene, std::string& report)
        : m_scene(scene), m_report(report) {}

    // Remembers whose fields are being declared, because the callbacks below receive only the
    // field.
    void Visit(Object& object, Behaviour& behaviour) {
        m_object = &object;
        m_behaviour = &behaviour;
        behaviour.DeclareFields(*this);
    }

    void Reference(std::string_view field, const RefBase& ref, Need need, int index) override {
        if (need == Need::Required && !ref.IsSet()) Missing(field, index);
    }
    // An empty required array also arrives here, as an unset value, and so is reported without an
    // index.
    void Value(std::string_view field, bool isSet, Need need) override {
        if (need == Need::Required && !isSet) Missing(field, -1);
    }

private:
    // Adds one line per field, ending for instance in "Class.m_field[2] is not wired"; a negative
    // index leaves out the brackets.
    void Missing(std::string_view field, int index) {
        m_report += "\n  scene \"" + m_scene + "\", object \"" + m_object->Path() +
                    "\": " + std::string(m_behaviour->ClassName()) + "." + std::string(field);
        if (index >= 0) m_report += "[" + std::to_string(index) + "]";
        m_report += " is not wired";
    }

    const std::string& m_scene;
    std::string& m_report;
    Object* m_object = nullptr;
    Behaviour* m_behaviour = nullptr;
};

void Walk(Object& object, MissingFields& check) {
    for (const auto& component : object.Components()) {
        if (auto* behaviour = component->As<Behaviour>()) {
            check.Visit(object, *behaviour);
        }
    }
    for (Object* child : object.Children())
        Walk(*child, check);
}

}  // namespace

void CheckRequiredFields(const std::string& sceneName, Object& root) {
    std::string report;
    // Holds references to sceneName and report, so both must outlive the walk.
    MissingFields check(sceneName, report);
    Walk(root, check);
    if (!report.empty()) throw SceneBuildError("required scene fields are missing:" + report);
}

}  // namespace engine
