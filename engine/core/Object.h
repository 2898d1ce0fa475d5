#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Behaviour;

// A node of the scene tree: name, tag, activation, transform, children and components.
// Objects are owned by their scene; hold them through Ref<Object> across frames.
class Object {
public:
    Object(Scene& scene, std::string name);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Scene& GetScene() const { return m_scene; }
    const LifeToken& Life() const { return m_life; }

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }
    // "Root/Child/Grandchild", for logs and dumps.
    std::string Path() const;

    bool ActiveSelf() const { return m_activeSelf; }
    // Kept up to date by every activation and reparenting, so reading it walks nothing.
    bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    // Activating runs the created hooks of behaviours that never ran them; deactivating
    // stops the timed sequences of every behaviour below.
    void SetActive(bool active);

    Transform& GetTransform() { return m_transform; }
    const Transform& GetTransform() const { return m_transform; }

    Object* Parent() const { return m_parent; }
    const std::vector<Object*>& Children() const { return m_children; }
    Object* Child(size_t index) const;
    // Reparents (nullptr = scene root). keepWorld keeps the world position, rotation and
    // scale; otherwise the local values stay and the world ones follow the new parent.
    void SetParent(Object* parent, bool keepWorld);
    // Room for this many children, for an object that will take one on mid-run.
    void ReserveChildren(size_t count) { m_children.reserve(count); }
    bool IsDescendantOf(const Object& ancestor) const;

    // Depth-first search of this object's subtree (itself excluded) by name.
    Object* FindChild(std::string_view name, bool includeInactive = true) const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }

private:
    friend class Scene;
    void Attach(std::unique_ptr<Component> component);
    void DetachChild(Object& child);
    void RemoveComponentNow(Component& component);
    // Brings the cached activation of this subtree up to date after its own flag or its
    // parent changed, telling the scene which tracked components came or went.
    void RefreshActive();
    void SetTracked(bool tracked);

    Scene& m_scene;
    LifeToken m_life = MakeLifeToken();
    std::string m_name;
    std::string m_tag = "Untagged";
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    uint32_t m_treeIndex = 0;  // position in a depth-first walk, numbered by the scene
    Transform m_transform{*this};
    Object* m_parent = nullptr;
    std::vector<Object*> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
};

template <class T, class... Args>
T& Object::AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(*this, std::forward<Args>(args)...);
    T& ref = *component;
    component->m_lineage = detail::kLineage<T>;
    component->m_tracked = detail::kTrackedLineage<T>;
    Attach(std::move(component));
    return ref;
}

template <class T>
T* Object::GetComponent() const {
    for (const auto& c : m_components) {
        if (c->template Is<T>()) return static_cast<T*>(c.get());
    }
    return nullptr;
}

template <class T>
T* Object::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (Object* child : m_children) {
        if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <class T>
void Object::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    for (const auto& c : m_components) {
        if (c->template Is<T>()) out.push_back(static_cast<T*>(c.get()));
    }
    for (Object* child : m_children)
        child->GetComponentsInChildren(out, includeInactive);
}

}  // namespace engine
