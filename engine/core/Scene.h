#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Sequence.h"

namespace engine {

class Engine;
class Object;

// The tree of objects of one scene, with the bookkeeping of their behaviours' hooks.
class Scene {
public:
    Scene(Engine& engine, std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& GetEngine() const { return m_engine; }
    const std::string& Name() const { return m_name; }
    int BuildIndex() const { return m_buildIndex; }

    Object& CreateObject(std::string name, Object* parent = nullptr);
    Object& Instantiate(const Prefab& prefab, Object* parent = nullptr);
    const std::vector<Object*>& Roots() const { return m_roots; }

    // Depth-first over the roots in order; active objects only.
    Object* Find(std::string_view name) const;
    Object* FindWithTag(std::string_view tag) const;
    void FindAllWithTag(std::string_view tag, std::vector<Object*>& out) const;

    // Removal takes effect at the end of the frame. A removed behaviour gets its destroyed
    // hook; any other component (a body, a collider, an audio source) just goes.
    void Remove(Object& object);
    void Remove(Component& component);

    SequenceScheduler& Sequences() { return m_sequences; }

    // The components of a tracked class (see AERODASH_TRACKED_COMPONENT) on active objects,
    // enabled or not, in tree order: what an engine system visits instead of the tree.
    template <class T>
    const std::vector<Component*>& ActiveComponents() const {
        return Tracked(ComponentTypeOf<T>());
    }

    // Counts the changes that may move, show, hide or switch an interface element: the tree
    // and activation, components added, removed, enabled or disabled, the interface's own
    // settings, and the local values of transforms that asked to report them (see
    // Transform::ReportChanges). What was found by a walk of the interface holds while it
    // stays the same.
    uint64_t InterfaceVersion() const { return m_interfaceVersion; }
    void OnInterfaceChanged() { ++m_interfaceVersion; }

    // --- driven by the engine's frame ---
    // Runs a scene builder; the created hooks of everything it made run afterwards, all
    // of them in execution order.
    void Build(const std::function<void(Scene&)>& builder);
    void RunStartedHooks();
    template <class F>
    void ForEachTickable(F&& f);
    void FlushRemovals();

    // --- used by Object ---
    void OnBehaviourAdded(Behaviour& behaviour);
    void OnActivated(Object& object);
    void OnDeactivated(Object& object);
    void OnRootChanged(Object& object, bool isRoot);
    void OnTreeChanged() {
        ++m_treeVersion;
        OnInterfaceChanged();
    }
    void Track(Component& component, ComponentTypeId type);
    void Untrack(Component& component, ComponentTypeId type);

private:
    void RunCreatedHooks(std::span<Object* const> roots);
    void MergeAdded();
    void DestroyNow(Object& object);
    struct TrackedList {
        ComponentTypeId type;
        std::vector<Component*> components;
        uint64_t sortedAt = 0;  // the tree version it was last sorted at; 0: unsorted
    };
    TrackedList& ListOf(ComponentTypeId type) const;
    // Sorting on demand leaves the scene as it was: const.
    const std::vector<Component*>& Tracked(ComponentTypeId type) const;
    void NumberTree() const;

    Engine& m_engine;
    std::string m_name;
    int m_buildIndex;
    int m_buildDepth = 0;  // > 0 while a builder or prefab runs: created hooks wait
    bool m_tearingDown = false;
    std::vector<std::unique_ptr<Object>> m_objects;
    std::vector<Object*> m_roots;
    std::vector<Behaviour*> m_behaviours;  // by execution order, then by addition
    std::vector<Behaviour*> m_added;       // added since the last merge
    std::vector<Object*> m_removeObjects;
    std::vector<Component*> m_removeComponents;
    std::vector<Object*> m_dead;                 // objects of the current removal pass
    mutable std::vector<TrackedList> m_tracked;  // a handful of classes: searched in order
    uint64_t m_treeVersion = 1;
    uint64_t m_interfaceVersion = 1;
    mutable uint64_t m_numberedAt = 0;
    SequenceScheduler m_sequences;
};

template <class F>
void Scene::ForEachTickable(F&& f) {
    // Index loop: hooks may add behaviours, which wait in m_added until the next merge.
    for (size_t i = 0; i < m_behaviours.size(); ++i) {
        Behaviour* b = m_behaviours[i];
        if (b->m_removed || !b->m_started || !b->IsActiveAndEnabled()) continue;
        f(*b);
    }
}

}  // namespace engine
