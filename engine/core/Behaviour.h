#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Sequence.h"

namespace engine {

class Collider;

// A piece of game logic on an object. The engine calls its hooks in the frame order:
// created (when the object first becomes active), started (before its first tick),
// physics tick (each fixed step), trigger enter/stay, frame tick, destroyed.
class Behaviour : public Component {
public:
    AERODASH_COMPONENT_BASE(Behaviour, Component);
    // A behaviour that runs sequences usually runs several over its life: room for them
    // from the start, so its first one, however late in a run, allocates nothing.
    explicit Behaviour(Object& owner) : Component(owner) { m_sequences.reserve(8); }
    ~Behaviour() override;

    virtual void Created() {}
    virtual void Started() {}
    virtual void PhysicsTick() {}
    virtual void FrameTick() {}
    virtual void TriggerEnter(Collider& /*other*/) {}
    virtual void TriggerStay(Collider& /*other*/) {}
    virtual void Destroyed() {}
    // Lower runs earlier, for created and started hooks and for ticks; ties keep the
    // order in which the behaviours were added.
    virtual int ExecutionOrder() const { return 0; }
    virtual void DeclareFields(FieldVisitor& /*fields*/) {}

    bool HasCreated() const { return m_created; }
    bool HasStarted() const { return m_started; }

    void StopAllSequences();
    bool IsSequenceRunning(uint64_t id) const;
    void StopSequence(uint64_t id);

private:
    friend class Scene;
    friend struct Sequence::promise_type;
    bool m_created = false;
    bool m_started = false;
    bool m_removed = false;
    std::vector<Sequence::promise_type*> m_sequences;
};

}  // namespace engine
