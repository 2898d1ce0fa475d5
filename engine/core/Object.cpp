/*
 * Keeps the scene tree consistent as objects are activated, reparented or given components. Each
 * object caches whether it and all its ancestors are active; RefreshActive carries a change of
 * that down the subtree and has SetTracked enter components in the scene's lists or withdraw them.
 * SetActive and SetParent update links and caches first and report the activation last, because
 * OnActivated may run created hooks that read them. Objects own their components, but only point
 * at their parent and children.
 */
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
void Component::SetEnabled(bool enabled) {
    if (enabled == m_enabled) return;
    m_enabled = enabled;
    InterfaceChanged();
}
void Component::InterfaceChanged() const {
    m_object.GetScene().OnInterfaceChanged();
}
bool Component::IsActiveAndEnabled() const {
    return m_enabled && m_object.ActiveInHierarchy();
}

Object::Object(Scene& scene, std::string name) : m_scene(scene), m_name(std::move(name)) {}

Object::~Object() = default;

std::string Object::Path() const {
    return m_parent ? m_parent->Path() + "/" + m_name : m_name;
}

void Object::RefreshActive() {
    const bool now = m_activeSelf && (!m_parent || m_parent->m_activeInHierarchy);
    // Children depend on this object only through the cached flag, so if it is unchanged, nothing
    // below can change and the walk ends here.
    if (now == m_activeInHierarchy) return;
    m_activeInHierarchy = now;
    SetTracked(now);
    for (Object* child : m_children)
        child->RefreshActive();
}

void Object::SetTracked(bool tracked) {
    for (const auto& c : m_components) {
        for (ComponentTypeId type : c->TrackedClasses()) {
            if (tracked) {
                m_scene.Track(*c, type);
            } else {
                m_scene.Untrack(*c, type);
            }
        }
    }
}

void Object::SetActive(bool active) {
    if (active == m_activeSelf) return;
    bool parentActive = !m_parent || m_parent->ActiveInHierarchy();
    m_activeSelf = active;
    m_scene.OnInterfaceChanged();
    RefreshActive();
    // Under an inactive parent the object is inactive before and after, so only its own flag
    // changes and no hooks are due.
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
    // Hanging an object under itself or its own descendant would make a cycle, and walks up or
    // down the tree would never end.
    if (parent == m_parent || parent == this || (parent && parent->IsDescendantOf(*this))) return;
    // World values depend on the parent chain, so they are read before the links change.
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
    m_scene.OnTreeChanged();
    m_transform.MarkMoved();
    RefreshActive();

    if (keepWorld) {
        m_transform.SetPosition(position);
        m_transform.SetRotation(rotation);
        glm::vec3 parentScale = m_parent ? m_parent->GetTransform().LossyScale() : glm::vec3(1.0f);
        // A world scale of 6 under a parent scaled by 3 becomes a local scale of 2.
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
        // Skipping an inactive child skips its whole subtree; whether this object is itself active
        // plays no part.
        if (!includeInactive && !child->m_activeSelf) continue;
        if (child->m_name == name) return child;
        if (Object* found = child->FindChild(name, includeInactive)) return found;
    }
    return nullptr;
}

void Object::Attach(std::unique_ptr<Component> component) {
    Component& added = *component;
    // The component must be in the list before the scene hears of it, since OnBehaviourAdded may
    // run its created hook at once.
    m_components.push_back(std::move(component));
    m_scene.OnInterfaceChanged();
    if (m_activeInHierarchy) {
        for (ComponentTypeId type : added.TrackedClasses())
            m_scene.Track(added, type);
    }
    if (auto* behaviour = added.As<Behaviour>()) m_scene.OnBehaviourAdded(*behaviour);
}

void Object::RemoveComponentNow(Component& component) {
    // Untracking comes first because the erase below destroys the component, after which the
    // reference is dead.
    if (m_activeInHierarchy) {
        for (ComponentTypeId type : component.TrackedClasses())
            m_scene.Untrack(component, type);
    }
    m_components.erase(std::remove_if(m_components.begin(), m_components.end(),
                                      [&](const auto& c) { return c.get() == &component; }),
                       m_components.end());
    m_scene.OnInterfaceChanged();
}

}  // namespace engine
