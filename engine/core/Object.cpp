#include "engine/core/Object.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"

namespace engine {

Object* ObjectOf(Object* object) {
    return object;
}
Object* ObjectOf(const Component* component) {
    return &component->GetObject();
}

Scene& Component::GetScene() const {
    return m_object.GetScene();
}
Engine& Component::GetEngine() const {
    return m_object.GetScene().GetEngine();
}
bool Component::IsActiveAndEnabled() const {
    return m_enabled && m_object.ActiveInHierarchy();
}

Object::Object(Scene& scene, std::string name) : m_scene(scene), m_name(std::move(name)) {}

Object::~Object() = default;

std::string Object::Path() const {
    return m_parent ? m_parent->Path() + "/" + m_name : m_name;
}

bool Object::ActiveInHierarchy() const {
    for (const Object* o = this; o; o = o->m_parent) {
        if (!o->m_activeSelf) return false;
    }
    return true;
}

void Object::SetActive(bool active) {
    if (active == m_activeSelf) return;
    bool parentActive = !m_parent || m_parent->ActiveInHierarchy();
    m_activeSelf = active;
    if (!parentActive) return;
    if (active) {
        m_scene.OnActivated(*this);
    } else {
        m_scene.OnDeactivated(*this);
    }
}

Object* Object::Child(size_t index) const {
    return index < m_children.size() ? m_children[index] : nullptr;
}

void Object::DetachChild(Object& child) {
    m_children.erase(std::remove(m_children.begin(), m_children.end(), &child), m_children.end());
}

void Object::SetParent(Object* parent, bool keepWorld) {
    if (parent == m_parent || parent == this || (parent && parent->IsDescendantOf(*this))) return;
    glm::vec3 position = m_transform.Position();
    glm::quat rotation = m_transform.Rotation();
    glm::vec3 scale = m_transform.LossyScale();
    bool wasActive = ActiveInHierarchy();

    if (m_parent) {
        m_parent->DetachChild(*this);
    } else {
        m_scene.OnRootChanged(*this, false);
    }
    m_parent = parent;
    if (m_parent) {
        m_parent->m_children.push_back(this);
    } else {
        m_scene.OnRootChanged(*this, true);
    }

    if (keepWorld) {
        m_transform.SetPosition(position);
        m_transform.SetRotation(rotation);
        glm::vec3 parentScale = m_parent ? m_parent->GetTransform().LossyScale() : glm::vec3(1.0f);
        m_transform.SetLocalScale(scale / parentScale);
    }

    bool isActive = ActiveInHierarchy();
    if (isActive && !wasActive) m_scene.OnActivated(*this);
    if (!isActive && wasActive) m_scene.OnDeactivated(*this);
}

bool Object::IsDescendantOf(const Object& ancestor) const {
    for (const Object* o = m_parent; o; o = o->m_parent) {
        if (o == &ancestor) return true;
    }
    return false;
}

Object* Object::FindChild(std::string_view name, bool includeInactive) const {
    for (Object* child : m_children) {
        if (!includeInactive && !child->m_activeSelf) continue;
        if (child->m_name == name) return child;
        if (Object* found = child->FindChild(name, includeInactive)) return found;
    }
    return nullptr;
}

void Object::Attach(std::unique_ptr<Component> component) {
    Component& added = *component;
    m_components.push_back(std::move(component));
    if (auto* behaviour = dynamic_cast<Behaviour*>(&added)) m_scene.OnBehaviourAdded(*behaviour);
}

void Object::RemoveComponentNow(Component& component) {
    m_components.erase(std::remove_if(m_components.begin(), m_components.end(),
                                      [&](const auto& c) { return c.get() == &component; }),
                       m_components.end());
}

}  // namespace engine
