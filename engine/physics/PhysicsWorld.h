#pragma once

#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/physics/WorldShape.h"

namespace engine {

class Body;
class Collider;
class Object;

// Trigger detection on the fixed step. After each step's physics ticks it finds the
// overlapping pairs of enabled colliders on active objects in which at least one collider
// is a trigger and at least one belongs to a body (not both to the same one). Each side
// hears of the other collider: enter on the first step of an overlap, stay on later ones,
// delivered to the created, enabled behaviours on the collider's object and, when the body
// sits higher up, on the body's object. A pair that stops overlapping or drops out (a
// disabled collider or body, an inactive or removed object) is forgotten without a word,
// so its next overlap is an enter again. Once its lists have grown to the scene's size,
// a step allocates nothing.
class PhysicsWorld : public EngineSystem {
public:
    void AfterPhysicsTicks(Scene& scene) override;

private:
    struct Entry {
        Collider* collider;
        Body* body;  // nullptr: a plain collider
        WorldShape shape;
        Aabb bounds;
    };
    // A pair of colliders by address, the lower first. The references tell whether the
    // addresses still name the same colliders.
    struct Contact {
        const Collider* first;
        const Collider* second;
        Ref<Collider> firstRef;
        Ref<Collider> secondRef;

        bool operator<(const Contact& o) const;
    };
    struct Report {
        Ref<Object> target;
        Ref<Collider> other;
        bool enter;
    };

    void Gather(Scene& scene);
    void FindContacts();
    bool WasTouching(const Contact& contact) const;
    void AddReports(const Entry& self, const Entry& other, bool enter);
    void Dispatch();

    std::vector<Entry> m_entries;
    std::vector<Contact> m_previous;  // the last step's, sorted by address
    std::vector<Contact> m_current;
    std::vector<Report> m_reports;
};

}  // namespace engine
