#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Overlap.h"

namespace engine {

namespace {

bool ByAddress(const Collider* a, const Collider* b) {
    return std::less<const Collider*>()(a, b);
}

}  // namespace

bool PhysicsWorld::Contact::operator<(const Contact& o) const {
    if (first != o.first) return ByAddress(first, o.first);
    return ByAddress(second, o.second);
}

void PhysicsWorld::AfterPhysicsTicks(Scene& scene) {
    // Forget contacts with removed colliders before comparing addresses: a new collider may
    // have taken a removed one's place.
    std::erase_if(m_previous, [](const Contact& c) { return !c.firstRef || !c.secondRef; });

    Gather(scene);
    FindContacts();
    std::swap(m_previous, m_current);
    m_current.clear();
    std::sort(m_previous.begin(), m_previous.end());

    // Hooks may move, deactivate or remove anything, so every report of the step is settled
    // before the first one goes out.
    Dispatch();
}

namespace {

// The nearest enabled body on the object or above it.
Body* BodyOf(Object& object) {
    for (Object* o = &object; o; o = o->Parent()) {
        for (const auto& component : o->Components()) {
            auto* body = component->As<Body>();
            if (body && body->Enabled()) return body;
        }
    }
    return nullptr;
}

}  // namespace

void PhysicsWorld::Gather(Scene& scene) {
    m_entries.clear();
    // The scene lists the colliders on active objects in tree order; a scene without bodies
    // has no pair to report.
    if (scene.ActiveComponents<Body>().empty()) return;
    const auto& colliders = scene.ActiveComponents<Collider>();
    // Room for a step in which every collider on an active object, enabled or not, touches
    // something, reserved when their number first grows, so that enabling one mid-run (the
    // enemy's on its station) grows no list.
    const size_t room = 2 * colliders.size();
    if (m_current.capacity() < room) {
        m_entries.reserve(colliders.size());
        m_current.reserve(room);
        m_previous.reserve(room);
        m_reports.reserve(2 * room);
    }
    for (Component* component : colliders) {
        auto* collider = static_cast<Collider*>(component);
        if (!collider->Enabled()) continue;
        const WorldShape shape = collider->Shape();
        m_entries.push_back({collider, BodyOf(collider->GetObject()), shape, AabbOf(shape)});
    }
}

void PhysicsWorld::FindContacts() {
    // A scene has few bodies (its moving actors), so each body's colliders are tested
    // against everything; pairs of two bodies are taken once, in list order.
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const Entry& a = m_entries[i];
        if (!a.body) continue;
        for (size_t j = 0; j < m_entries.size(); ++j) {
            const Entry& b = m_entries[j];
            if (b.body && j <= i) continue;
            if (b.body == a.body) continue;
            if (!a.collider->isTrigger && !b.collider->isTrigger) continue;
            if (!a.bounds.Overlaps(b.bounds) || !Overlap(a.shape, b.shape)) continue;

            Contact contact{a.collider, b.collider, a.collider, b.collider};
            if (ByAddress(contact.second, contact.first)) {
                std::swap(contact.first, contact.second);
                std::swap(contact.firstRef, contact.secondRef);
            }
            const bool enter = !WasTouching(contact);
            m_current.push_back(std::move(contact));
            AddReports(a, b, enter);
            AddReports(b, a, enter);
        }
    }
}

bool PhysicsWorld::WasTouching(const Contact& contact) const {
    return std::binary_search(m_previous.begin(), m_previous.end(), contact);
}

void PhysicsWorld::AddReports(const Entry& self, const Entry& other, bool enter) {
    Object& own = self.collider->GetObject();
    m_reports.push_back({own, other.collider, enter});
    if (self.body && &self.body->GetObject() != &own) {
        m_reports.push_back({self.body->GetObject(), other.collider, enter});
    }
}

void PhysicsWorld::Dispatch() {
    for (const Report& report : m_reports) {
        // Checked before each call, as each hook may change the scene; by index, as a hook
        // may add components to the object.
        for (size_t i = 0;; ++i) {
            Object* target = report.target.Get();
            Collider* other = report.other.Get();
            if (!target || !other || i >= target->Components().size()) break;
            auto* behaviour = target->Components()[i]->As<Behaviour>();
            if (!behaviour || !behaviour->HasCreated() || !behaviour->IsActiveAndEnabled())
                continue;
            if (report.enter) {
                behaviour->TriggerEnter(*other);
            } else {
                behaviour->TriggerStay(*other);
            }
        }
    }
    m_reports.clear();
}

}  // namespace engine
