/*
 * Owns a scene's objects and drives the hooks of their behaviours. A new behaviour waits in
 * m_added until MergeAdded files it by execution order. Created runs once its object is active and
 * no builder is at work, Started in a RunStartedHooks pass after that, and Destroyed from
 * FlushRemovals or the destructor; flags on the behaviour keep each to a single call. Remove only
 * queues, so pointers hold until the flush. Tracked component lists are sorted when read, and only
 * if the tree or the list has changed since.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/FieldCheck.h"
#include "engine/core/Object.h"

namespace engine {

namespace {

// Visits parents before children. activeOnly tests each object's own flag, so it says nothing
// about ancestors of the starting object. f must not change a child list the walk is inside, as
// that would invalidate the loop's iterators.
template <class F>
void Walk(Object& object, bool activeOnly, F&& f) {
    if (activeOnly && !object.ActiveSelf()) return;
    f(object);
    for (Object* child : object.Children())
        Walk(*child, activeOnly, f);
}

template <class F>
Object* FindDepthFirst(const std::vector<Object*>& roots, F&& match) {
    for (Object* root : roots) {
        Object* found = nullptr;
        Walk(*root, true, [&](Object& o) {
            // Walk cannot stop early, so the check on found keeps the first match and spares the
            // later calls to match.
            if (!found && match(o)) found = &o;
        });
        if (found) return found;
    }
    return nullptr;
}

size_t IndexOn(const Object& object, const Component* component) {
    const auto& all = object.Components();
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i].get() == component) return i;
    }
    return all.size();
}

bool RunsBefore(const Behaviour* a, const Behaviour* b) {
    return a->ExecutionOrder() < b->ExecutionOrder();
}

}  // namespace

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : m_engine(engine), m_name(std::move(name)), m_buildIndex(buildIndex) {
    // Room for a frame's removals, so that a run's requests allocate nothing.
    m_removeObjects.reserve(64);
    m_removeComponents.reserve(64);
    m_dead.reserve(256);
}

Scene::~Scene() {
    m_tearingDown = true;
    m_tracked.clear();
    // Behaviours still waiting in m_added need their destroyed hook too. All hooks run before
    // m_objects is cleared, so they can still reach other objects.
    MergeAdded();
    for (Behaviour* b : m_behaviours) {
        b->StopAllSequences();
        if (b->m_created && !b->m_removed) b->Destroyed();
    }
    m_behaviours.clear();
    m_roots.clear();
    m_objects.clear();
}

Object& Scene::CreateObject(std::string name, Object* parent) {
    m_objects.push_back(std::make_unique<Object>(*this, std::move(name)));
    Object& object = *m_objects.back();
    // Every object starts as a root; SetParent then takes it off the root list and links it under
    // the parent.
    m_roots.push_back(&object);
    OnTreeChanged();
    if (parent) object.SetParent(parent, false);
    return object;
}

Object& Scene::Instantiate(const Prefab& prefab, Object* parent) {
    // The depth is a counter because prefabs can nest: inside Build it goes 1, 2, 1, and the hooks
    // wait until Build itself brings it to 0.
    ++m_buildDepth;
    Object& root = prefab(*this, parent);
    --m_buildDepth;
    CheckRequiredFields(m_name, root);
    Object* subtree = &root;
    if (m_buildDepth == 0) RunCreatedHooks({&subtree, 1});
    return root;
}

void Scene::Build(const std::function<void(Scene&)>& builder) {
    ++m_buildDepth;
    builder(*this);
    --m_buildDepth;
    // Hooks may add roots; walk a copy.
    std::vector<Object*> roots = m_roots;
    for (Object* root : roots)
        CheckRequiredFields(m_name, *root);
    RunCreatedHooks(roots);
}

void Scene::OnBehaviourAdded(Behaviour& behaviour) {
    m_added.push_back(&behaviour);
    // While building, hooks wait for the whole group. Otherwise Created runs inside AddComponent,
    // before the caller gets the reference back. On an inactive object it is left to OnActivated.
    if (m_buildDepth > 0 || m_tearingDown) return;
    // Added at run time to an active object: its created hook runs at once.
    if (behaviour.GetObject().ActiveInHierarchy() && !behaviour.m_created) {
        behaviour.m_created = true;
        behaviour.Created();
    }
}

void Scene::RunCreatedHooks(std::span<Object* const> roots) {
    if (m_buildDepth > 0) return;
    // Local, for hooks may activate more objects; it allocates only when hooks are due.
    std::vector<Behaviour*> pending;
    for (Object* root : roots) {
        // Walk looks only at own flags from here down, so inactive ancestors have to be ruled out
        // first.
        if (!root->ActiveInHierarchy()) continue;
        Walk(*root, true, [&](Object& o) {
            for (const auto& c : o.Components()) {
                auto* b = c->As<Behaviour>();
                if (b && !b->m_created && !b->m_removed) pending.push_back(b);
            }
        });
    }
    // Stable, so equal orders keep tree order: orders 0, -10, 0 run as the -10, then the two zeros
    // as they were found.
    std::stable_sort(pending.begin(), pending.end(), RunsBefore);
    for (Behaviour* b : pending) {
        // An earlier hook in this loop may have activated this behaviour's object, running its
        // hook already, or deactivated it.
        if (b->m_created || b->m_removed || !b->GetObject().ActiveInHierarchy()) continue;
        // Set before the call, so that a nested pass started by the hook does not run it again.
        b->m_created = true;
        b->Created();
    }
}

void Scene::MergeAdded() {
    for (Behaviour* b : m_added) {
        // upper_bound places a newcomer after its equals: a 5 added to orders 0, 5, 5, 10 lands at
        // index 3.
        auto at = std::upper_bound(m_behaviours.begin(), m_behaviours.end(), b, RunsBefore);
        m_behaviours.insert(at, b);
    }
    m_added.clear();
}

void Scene::RunStartedHooks() {
    // A started hook may add behaviours; those start in the same pass.
    do {
        MergeAdded();
        for (size_t i = 0; i < m_behaviours.size(); ++i) {
            Behaviour* b = m_behaviours[i];
            // A behaviour skipped here as disabled or inactive keeps m_started false and is tried
            // again on the next call.
            if (b->m_started || b->m_removed || !b->m_created || !b->IsActiveAndEnabled()) continue;
            b->m_started = true;
            b->Started();
        }
    } while (!m_added.empty());
}

void Scene::OnActivated(Object& object) {
    Object* subtree = &object;
    if (m_buildDepth == 0) RunCreatedHooks({&subtree, 1});
}

void Scene::OnDeactivated(Object& object) {
    Walk(object, false, [](Object& o) {
        for (const auto& c : o.Components()) {
            if (auto* b = c->As<Behaviour>()) b->StopAllSequences();
        }
    });
}

void Scene::OnRootChanged(Object& object, bool isRoot) {
    if (isRoot) {
        m_roots.push_back(&object);
    } else {
        m_roots.erase(std::remove(m_roots.begin(), m_roots.end(), &object), m_roots.end());
    }
}

Object* Scene::Find(std::string_view name) const {
    return FindDepthFirst(m_roots, [&](const Object& o) { return o.Name() == name; });
}

Object* Scene::FindWithTag(std::string_view tag) const {
    return FindDepthFirst(m_roots, [&](const Object& o) { return o.Tag() == tag; });
}

void Scene::FindAllWithTag(std::string_view tag, std::vector<Object*>& out) const {
    for (Object* root : m_roots) {
        Walk(*root, true, [&](Object& o) {
            if (o.Tag() == tag) out.push_back(&o);
        });
    }
}

void Scene::Remove(Object& object) {
    m_removeObjects.push_back(&object);
}

void Scene::Remove(Component& component) {
    m_removeComponents.push_back(&component);
}

void Scene::FlushRemovals() {
    // Destroyed hooks may ask for more removals; keep going until none are left.
    while (!m_removeObjects.empty() || !m_removeComponents.empty()) {
        // Brings waiting behaviours into m_behaviours, so that the erase below also finds those
        // and no pointer to a freed one stays behind.
        MergeAdded();
        std::vector<Component*> components;
        // Hooks called below add their requests to the emptied member list, for the next round of
        // the loop, and leave this one undisturbed.
        components.swap(m_removeComponents);
        for (Component* c : components) {
            auto* b = c->As<Behaviour>();
            if (!b || b->m_removed) continue;
            b->m_removed = true;
            b->StopAllSequences();
            if (b->m_created) b->Destroyed();
        }
        std::vector<Object*> objects;
        objects.swap(m_removeObjects);
        for (Object* o : objects)
            DestroyNow(*o);

        m_behaviours.erase(std::remove_if(m_behaviours.begin(), m_behaviours.end(),
                                          [](const Behaviour* b) { return b->m_removed; }),
                           m_behaviours.end());
        // Once: a component asked for twice is gone after the first.
        std::sort(components.begin(), components.end());
        components.erase(std::unique(components.begin(), components.end()), components.end());
        for (Component* c : components)
            c->GetObject().RemoveComponentNow(*c);
        // Objects are freed after the component removals, which still call into the objects that
        // own them.
        m_objects.erase(std::remove_if(m_objects.begin(), m_objects.end(),
                                       [&](const auto& o) {
                                           return std::find(m_dead.begin(), m_dead.end(),
                                                            o.get()) != m_dead.end();
                                       }),
                        m_objects.end());
        m_dead.clear();
        // The lists go back for the next frame's requests, keeping their room.
        components.clear();
        objects.clear();
        if (m_removeComponents.empty()) m_removeComponents.swap(components);
        if (m_removeObjects.empty()) m_removeObjects.swap(objects);
    }
}

void Scene::DestroyNow(Object& object) {
    // Covers an object requested twice, and one already taken along with an ancestor in this pass.
    if (std::find(m_dead.begin(), m_dead.end(), &object) != m_dead.end()) return;
    Walk(object, false, [&](Object& o) {
        m_dead.push_back(&o);
        // Inactive objects have no entries in the tracked lists, so only active ones need
        // withdrawing.
        if (o.ActiveInHierarchy()) o.SetTracked(false);
        for (const auto& c : o.Components()) {
            auto* b = c->As<Behaviour>();
            if (!b || b->m_removed) continue;
            b->m_removed = true;
            b->StopAllSequences();
            if (b->m_created) b->Destroyed();
        }
    });
    // Only the top object is unlinked; those below it go in the same pass.
    if (Object* parent = object.Parent()) {
        parent->DetachChild(object);
    } else {
        OnRootChanged(object, false);
    }
    OnTreeChanged();
}

Scene::TrackedList& Scene::ListOf(ComponentTypeId type) const {
    for (TrackedList& list : m_tracked) {
        if (list.type == type) return list;
    }
    // Growing m_tracked can move the lists, so a reference from an earlier call must not be kept
    // across the first use of a new type.
    m_tracked.push_back({type, {}, 0});
    return m_tracked.back();
}

void Scene::Track(Component& component, ComponentTypeId type) {
    TrackedList& list = ListOf(type);
    list.components.push_back(&component);
    // Tree versions start at 1, so 0 never matches and forces a sort at the next read.
    list.sortedAt = 0;
}

void Scene::Untrack(Component& component, ComponentTypeId type) {
    TrackedList& list = ListOf(type);
    auto at = std::find(list.components.begin(), list.components.end(), &component);
    if (at == list.components.end()) return;
    *at = list.components.back();
    list.components.pop_back();
    list.sortedAt = 0;
}

void Scene::NumberTree() const {
    uint32_t next = 0;
    for (Object* root : m_roots)
        Walk(*root, false, [&](Object& o) { o.m_treeIndex = next++; });
    m_numberedAt = m_treeVersion;
}

const std::vector<Component*>& Scene::Tracked(ComponentTypeId type) const {
    TrackedList& list = ListOf(type);
    if (list.sortedAt != m_treeVersion) {
        // One numbering serves every list, so several lists read after the same tree change cost a
        // single walk.
        if (m_numberedAt != m_treeVersion) NumberTree();
        std::sort(list.components.begin(), list.components.end(),
                  [](const Component* a, const Component* b) {
                      const Object& x = a->GetObject();
                      const Object& y = b->GetObject();
                      // Components of one object keep the object's order.
                      if (&x != &y) return x.m_treeIndex < y.m_treeIndex;
                      return IndexOn(x, a) < IndexOn(x, b);
                  });
        list.sortedAt = m_treeVersion;
    }
    return list.components;
}

}  // namespace engine
